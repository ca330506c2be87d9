#include "ui/loadout/opening_chapters.h"

#include <map>

#include "../hub/hub_fixture.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "model/hub/game_model.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

// A new game with the tutorial's handlers and the game's tables.
struct Opening : testing_support::HubWorld {
  Opening() : HubWorld(testing_support::TableFiles{}, true) { NewGame(); }
  bool RowOpen(int row) const {
    for (int c = 0; c < GameDef::m_MaxTurretColumn; ++c)
      if (models->station.GetStationTurretID(row, c) != 0) return true;
    return false;
  }
  bool BerthOpen(int berth) const { return archives->Data()->mstation().m_spaceships(berth) != 0; }
};

// The handlers named for each row and berth pair are the ones that open them: run every
// tutorial handler on a new game and note which one first opens each.
TEST_F(Opening, EachPlaceOpensWithTheHandlerNamedForIt) {
  std::map<int, int32_t> rows, berths;  // row or berth pair -> the handler that opened it
  for (int r = 0; r < GameDef::m_MaxTurretRow; ++r)
    if (RowOpen(r)) rows[r] = 0;
  for (int32_t n : GuideManager::HandlerNumbers()) {
    GameApp::GuideManager().RunHandler(n);
    for (int r = 0; r < GameDef::m_MaxTurretRow; ++r)
      if (RowOpen(r)) rows.try_emplace(r, n);
    for (int b = 0; b < GameDef::m_MaxShipNum; ++b)
      if (BerthOpen(b)) berths.try_emplace(b / 2, n);
  }
  for (size_t r = 0; r < kSiteRowHandlers.size(); ++r)
    EXPECT_EQ(rows[static_cast<int>(r)], kSiteRowHandlers[r]) << r;
  for (size_t p = 0; p < kBerthPairHandlers.size(); ++p)
    EXPECT_EQ(berths[static_cast<int>(p)], kBerthPairHandlers[p]) << p;
}

// A handler's chapter is that of the level its tutorial step waits for.
TEST_F(Opening, AHandlersChapterIsTheOneItsStepWaitsFor) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 1},    {2401, 3}, {2901, 4}, {3401, 5},
                                               {4200, 8}, {100, 1},  {9999, 0}};
  for (auto [handler, chapter] : cases)
    EXPECT_EQ(ChapterRunning(GameApp::Config().Tables(), handler), chapter) << handler;
  EXPECT_EQ(OpensInChapterText(GameApp::Config().Tables(), 9999), "尚未开放");
}

}  // namespace
}  // namespace kestrune
