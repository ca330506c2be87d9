/*
 * Runs numbered tutorial handlers directly through the guide manager, without walking a script,
 * and compares the player's archive with what each should have granted. One table pairs a handler
 * number with a check, and the handler runs twice before its check, so a grant that piles up would
 * show. A separate test covers the handler that places a new game's turrets.
 */
#include <algorithm>
#include <functional>

#include "core/app/game_app.h"
#include "model/hub/game_model.h"
#include "tutorial_fixture.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

using testing_support::GuideStep;
using testing_support::TutorialWorld;

// The single dialogue step only gives the world a script to load; the tests never start it.
struct Handlers : TutorialWorld {
  Handlers() : TutorialWorld({GuideStep(100, eGuideType::Dialogue, "0")}) {}
  GArch::ArchivesData& Doc() { return *archives->Data(); }
  uint64_t Site(int row, int column) const { return models->station.GetStationTurretID(row, column); }
  // Demands exactly one entry, so a buff added twice fails just like one that is absent.
  bool HasBuff(int32_t id) {
    const auto& list = Doc().mdynamicbuff().m_listbuff();
    return std::count(list.begin(), list.end(), id) == 1;
  }
  bool Unlocked(eEnableUI e) { return Doc().mguide().enableuis(static_cast<int>(e)) > 0; }
};

// Each handler runs twice: what it hands out stays as after one run.
TEST(GuideHandlers, EachLeavesTheSameRecordAfterASecondRun) {
  Handlers w;
  using Check = std::function<void(Handlers&)>;
  // The cases share one world and run in this order, so a later check also sees what earlier
  // handlers left in the archive.
  const std::vector<std::pair<int32_t, Check>> cases{
      {600,
       [](Handlers& h) {
         EXPECT_TRUE(h.Unlocked(eEnableUI::Evolve));
         EXPECT_TRUE(h.HasBuff(8100));
       }},
      {1801,
       [](Handlers& h) {
         for (int c : {0, 6, 7}) EXPECT_EQ(h.Site(0, c), 1u) << c;
         EXPECT_EQ(h.Doc().mguide().topcameraid(), 2);
         EXPECT_TRUE(h.Unlocked(eEnableUI::AutoSkill));
       }},
      {2401,
       [](Handlers& h) {
         for (int c = 0; c < 8; ++c) EXPECT_EQ(h.Site(1, c), 1u) << c;
       }},
      {3601,
       [](Handlers& h) {
         EXPECT_EQ(h.Doc().mstation().m_spaceships(2), 1u);
         EXPECT_EQ(h.Doc().mstation().m_spaceships(3), 1u);
         EXPECT_EQ(h.Doc().mstation().m_spaceships(4), 0u);
       }},
      {1205,
       [](Handlers& h) {
         const auto& pool = h.Doc().mclub().turretpool();
         // The pool is a list, so a second run that appended 105 again would make this count 2.
         EXPECT_EQ(std::count(pool.begin(), pool.end(), 105), 1);
       }},
      {5600,
       [](Handlers& h) {
         EXPECT_EQ(h.Doc().mclub().prefectpoolindex(), 1004);
         EXPECT_EQ(h.Doc().mclub().normalpoolindex(), 1002);  // from 5500, run before
       }},
  };
  // Sets the normal pool to 1002 first, so the 5600 case can show that moving the prefect pool
  // leaves it alone.
  GameApp::GuideManager().RunHandler(5500);
  for (const auto& [n, check] : cases) {
    SCOPED_TRACE(n);
    for (int run = 0; run < 2; ++run) EXPECT_TRUE(GameApp::GuideManager().RunHandler(n));
    check(w);
  }
  // A number with no handler is reported by the return value.
  EXPECT_FALSE(GameApp::GuideManager().RunHandler(9999));
}

TEST(GuideHandlers, TheFirstPlacesTheNewGamesTurretsAndOpensTheSkillBar) {
  Handlers w;
  std::vector<uint64_t> turrets;
  for (const auto& [id, turret] : w.models->bag.DicTurret()) turrets.push_back(id);
  // Stops here on any other count, because the lines below index three entries.
  ASSERT_EQ(turrets.size(), 3u);
  GameApp::GuideManager().RunHandler(100);
  // The turrets go to columns 1, 3 and 5 of row 0 in the order the bag lists them.
  EXPECT_EQ(w.Site(0, 1), turrets[0]);
  EXPECT_EQ(w.Site(0, 3), turrets[1]);
  EXPECT_EQ(w.Site(0, 5), turrets[2]);
  EXPECT_TRUE(w.Unlocked(eEnableUI::BottomSkill));
  EXPECT_TRUE(w.HasBuff(100));
}

}  // namespace
}  // namespace kestrune
