// The game's own tutorial played from the hub: levels are won one after the other, every line
// is read and every pointer is followed by a tap on the hole it cuts. A second test quits at each
// step of the chapters that hand out something and starts again from the last save.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "../hub_fixture.h"
#include "core/app/game_app.h"
#include "core/def/guide_types.h"
#include "platform/host/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "ui/club/club_windows.h"
#include "ui/hub/main_win.h"
#include "ui/hub/tutorial/guide_progress.h"
#include "ui/loadout/loadout_windows.h"
#include "ui/loadout/station_windows.h"
#include "ui/modes/mode_settlement_win.h"

namespace kestrune {
namespace {

struct ScriptWorld : testing_support::HubWorld {
  widgets::Interface screen;
  std::vector<std::string> errors;
  log::Sink previous;
  GArch::ArchivesData saved;  // the archive as the last save wrote it
  std::set<std::string> pointedWindows;
  int levelsWon = 0;
  size_t baseRailguns = 0;
  int baseLevels = 0;
  int battleChapters = 0;

  ScriptWorld() : HubWorld(testing_support::TableFiles{}, true) {
    previous = log::SetSink([this](log::Level level, std::string_view text) {
      // The hub's tests carry no battle templates, which the script's handlers warm up.
      if (level == log::Level::Error && text.find("asset not found") == std::string_view::npos &&
          text.find("routine failed") == std::string_view::npos)
        errors.emplace_back(text);
    });
    ui->GetOrAdd<widgets::Canvas>().size = {1080, 1920};
    screen.AddRoot(ui);
    club::RegisterClubWindows();
    loadout::RegisterLoadoutWindows();
    RegisterStationWindows();
    RegisterModeWindows();
    NewGame();
    hooks.onSave = [this] { saved = *archives->Data(); };
    // Back from the first battle: what its chapters gave, level 101 won, the hub's chapter next.
    guide->RunHandler(100);
    archives->Data()->mutable_mguide()->set_curguideid(6);
    models->guide.Init(*archives->Data());
    models->mainPlayer.SetPassLevel();
    saved = *archives->Data();
  }
  ~ScriptWorld() override { log::SetSink(std::move(previous)); }
  void TestBody() override {}

  const cfg::GuideData* Current() const { return tutorial::Guide().CurStepInfo(); }
  int32_t StepId() const { return Current() ? Current()->Id : -1; }
  bool Open(const std::string& window) const { return UIExtension::GetUI(window) != nullptr; }
  bool Complete() const { return tutorial::Guide().IsAllComplete(); }

  void Hub() {
    UIExtension::CloseAll();
    Steps(0.2f);
    UIExtension::OpenUI<MainWin>();
    Steps(0.5f);
  }
  // The game stops and starts again on what it saved last.
  void Restart() {
    UIExtension::CloseAll();
    Steps(0.2f);
    // The models hold views of the old records until they are bound again: keep those alive.
    GArch::ArchivesData old;
    old.Swap(archives->Data());
    *archives->Data() = saved;
    models->Init(*archives->Data());
    Hub();
  }
  void WinNextLevel() {
    UIExtension::CloseAll();
    Steps(0.2f);
    models->mainPlayer.SetPassLevel();
    ++levelsWon;
    Hub();
  }

  // Taps what the hand points at, through the hole in the mask, as a finger would.
  void TapPointed() {
    // Every frame of the game lays the screen out before it is touched; here a scan does.
    screen.HitTest({0, 0});
    Step();
    const cfg::GuideData& step = *Current();
    scene::Node* target = Node(step.WinName, step.BtnNames.at(0));
    if (target && step.Params.at(0) == static_cast<int32_t>(eGuideButtonType::ScrollViewButton)) {
      // A button in the first shown cell of the list under the named node.
      std::vector<widgets::RecyclingGrid*> grids;
      target->GetInChildren(grids);
      scene::Node* cell = grids.empty() ? nullptr : grids.front()->ShownCell(0);
      target = cell ? cell->FindDeep(step.BtnNames.at(1)) : nullptr;
    }
    ASSERT_NE(target, nullptr) << step.Id << ": " << step.WinName << "/" << step.BtnNames[0];
    ASSERT_TRUE(target->ActiveInHierarchy()) << step.Id << ": " << step.BtnNames[0] << " is hidden";
    scene::Node* hit = screen.HitTest(widgets::CanvasBoxOf(*target).Center());
    while (hit && hit != target) hit = hit->parent();
    ASSERT_EQ(hit, target) << step.Id << ": the hole does not let a tap through to " << step.BtnNames[0];
    pointedWindows.insert(step.WinName);
    if (auto* toggle = target->Get<widgets::Toggle>()) {
      ASSERT_TRUE(toggle->interactable() && !toggle->is_on()) << step.Id << ": " << step.BtnNames[0];
      toggle->SetOn(true);
    } else {
      auto* button = target->Get<widgets::Button>();
      ASSERT_TRUE(button && button->interactable()) << step.Id << ": " << step.BtnNames[0];
      button->Click();
    }
  }

  // Reads and taps on until the script waits for a later level (or `done` holds); fails when a
  // started step shows nothing to go on with.
  void Follow(const std::function<bool()>& done = [] { return false; }) {
    float idle = 0;
    while (!Complete() && !done() && idle < 5) {
      Steps(0.3f);
      if (Open("DialogWin")) {
        for (const char* b : {"BtnSkip", "PrologueBtnSkip", "Button_Dimed"})
          if (auto* n = Node("DialogWin", b); n && n->ActiveInHierarchy()) {
            auto* button = n->Get<widgets::Button>();
            if (button && button->interactable()) {
              button->Click();
              break;
            }
          }
        idle = 0;
      } else if (Open("GuideWin") && Shown("GuideWin", "Pointer")) {
        TapPointed();
        if (::testing::Test::HasFatalFailure()) return;
        idle = 0;
      } else if (tutorial::Guide().IsRun) {
        idle += 0.3f;
      } else {
        // Only a chapter's start may wait, for the hub at a later level; a step inside one
        // that does not start has lost its window.
        ASSERT_EQ(StepId() % 100, 0) << "step " << StepId() << " waits for " << Current()->WinName;
        return;
      }
    }
    ASSERT_LT(idle, 5) << "stranded at step " << StepId();
  }

  void PlayThrough(const std::function<bool()>& done = [] { return false; }) {
    Hub();
    while (!Complete() && !done() && levelsWon < 120) {
      Follow(done);
      if (::testing::Test::HasFatalFailure() || Complete() || done()) return;
      // A chapter told during a battle is played by the scenarios; here it is only read.
      if (Current()->WinName == "BattlefieldHud" && Current()->LevelId <= CurLevelId()) {
        for (int32_t chapter = StepId() / 100; !Complete() && StepId() / 100 == chapter;)
          tutorial::Guide().NextGuide();
        ++battleChapters;
        continue;
      }
      WinNextLevel();
    }
  }
  int32_t CurLevelId() const { return archives->Data()->mplayer().curlevelid(); }
  size_t TurretsOf(int32_t dataId) {
    size_t n = 0;
    for (auto& [id, t] : models->bag.DicTurret()) n += t->m_ArchItem().itemdataid() == dataId;
    return n;
  }
  int TurretLevels() {
    int sum = 0;
    for (auto& [id, t] : models->bag.DicTurret()) sum += t->m_ArchItem().level();
    return sum;
  }
  int Tipped(const std::string& text) const {
    return static_cast<int>(std::count(tips.begin(), tips.end(), text) +
                            std::count(hooks.tips.begin(), hooks.tips.end(), text));
  }
};

TEST(TutorialScript, PlaysFromTheFirstHubVisitToTheEndWithEveryPointerFollowedAndPaidFor) {
  ScriptWorld w;
  w.PlayThrough();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(w.Complete()) << "stuck at step " << w.StepId() << " after " << w.levelsWon << " levels";
  EXPECT_EQ(w.errors, std::vector<std::string>{});
  // What the pointers bought went through.
  EXPECT_EQ(w.Tipped("升级所需资源不足！"), 0);
  EXPECT_EQ(w.Tipped("基地等级不能大于人物的等级！"), 0);
  EXPECT_EQ(w.Tipped("武器的等级不能大于基地的等级！"), 0);
  EXPECT_GE(w.models->station.GetLv(), 2);
  EXPECT_EQ(w.archives->Data()->mclub().drawnormal(), 1);  // the key a level gave opened a box
  EXPECT_EQ(w.models->bag.BasicRes().mnormalkey(), 0);
  const std::set<std::string> pointed{"MainWin",   "StationWin", "SetStationWin",  "SetTurretWin",
                                      "ClubWin",   "EvolveWin",  "BattlefieldWin", "TaskDlg",
                                      "SignInDlg", "PatrolDlg",  "OilDlg",         "AchievementDlg"};
  EXPECT_EQ(w.pointedWindows, pointed);
  EXPECT_EQ(w.battleChapters, 1);

  // Afterwards every tab and window the script opened is one tap away.
  w.Hub();
  for (auto [tab, window] :
       {std::pair{"Evolve_Tog", "EvolveWin"}, {"Club_Tog", "ClubWin"}, {"Station_Tog", "StationWin"}}) {
    w.Tap("MainWin", tab);
    w.Steps(0.3f);
    EXPECT_TRUE(w.Open(window)) << tab;
  }
  for (auto [button, window] : {std::pair{"Btn_Station", "SetStationWin"},
                                {"Btn_Turret", "SetTurretWin"},
                                {"Btn_Ship", "SetShipyardWin"}}) {
    w.Tap("StationWin", button);
    w.Steps(0.3f);
    EXPECT_TRUE(w.Open(window)) << button;
    UIExtension::CloseUI(window);
    w.Steps(0.2f);
  }
}

// The chapters that sell or hand out something, and how to tell it arrived once.
struct GrantingChapter {
  int32_t chapter;
  std::function<void(ScriptWorld&)> check;
};
std::vector<GrantingChapter> GrantingChapters() {
  return {
      {10, [](ScriptWorld& w) { EXPECT_EQ(w.models->station.GetLv(), 2); }},
      {15, [](ScriptWorld& w) { EXPECT_EQ(w.TurretLevels(), w.baseLevels + 1); }},
      {20, [](ScriptWorld& w) { EXPECT_EQ(w.archives->Data()->mclub().drawnormal(), 1); }},
      {7, [](ScriptWorld& w) { EXPECT_EQ(w.archives->Data()->mskill().m_architems_size(), 10); }},
      {34,
       [](ScriptWorld& w) {
         EXPECT_EQ(w.TurretsOf(100), 1u + w.baseRailguns);
         EXPECT_EQ(w.archives->Data()->mstation().m_spaceships(0), 1u);
         EXPECT_EQ(w.archives->Data()->mstation().m_spaceships(1), 1u);
       }},
  };
}

// Plays from the hub to the start of the chapter and notes what the player has there.
void ToChapter(ScriptWorld& w, int32_t chapter) {
  w.PlayThrough([&] {
    return w.StepId() / 100 == chapter && w.archives->Data()->mplayer().curlevelid() >= w.Current()->LevelId;
  });
  ASSERT_EQ(w.StepId() / 100, chapter);
  w.baseRailguns = w.TurretsOf(100);
  w.baseLevels = w.TurretLevels();
}

// Quits at each step of a chapter and starts again: the chapter still plays to its end, and
// what it hands out arrives once.
TEST(TutorialScript, QuittingAtAnyStepOfAGrantingChapterNeitherStrandsNorGrantsTwice) {
  for (const auto& c : GrantingChapters()) {
    ScriptWorld w;
    ToChapter(w, c.chapter);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const GArch::ArchivesData start = *w.archives->Data();
    for (int quitAfter = 0;; ++quitAfter) {
      SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << ", quit after " << quitAfter << " steps");
      w.saved = start;
      w.Restart();
      int advanced = 0;
      int32_t last = w.StepId();
      w.Follow([&] {
        if (w.StepId() != last) ++advanced, last = w.StepId();
        return advanced >= quitAfter;
      });
      const bool wholeChapter = w.StepId() / 100 != c.chapter;
      w.saved = *w.archives->Data();  // closing the game saves it
      w.Restart();
      w.Follow([&] { return w.StepId() / 100 != c.chapter; });
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      ASSERT_NE(w.StepId() / 100, c.chapter) << "the chapter never ended, at step " << w.StepId();
      c.check(w);
      if (wholeChapter) break;
    }
  }
}

// The game killed just after any one of a chapter's saves starts again on it: the chapter plays
// on to its end, and what the chapter sells or hands out is paid for and arrives once.
TEST(TutorialScript, AKillJustAfterAnySaveOfAGrantingChapterNeitherRepeatsAPurchaseNorStrands) {
  for (const auto& c : GrantingChapters()) {
    ScriptWorld w;
    ToChapter(w, c.chapter);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::vector<GArch::ArchivesData> writes;
    w.hooks.onSave = [&] { writes.push_back(*w.archives->Data()); };
    w.Follow([&] { return w.StepId() / 100 != c.chapter; });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    w.hooks.onSave = [&] { w.saved = *w.archives->Data(); };
    for (size_t k = 0; k < writes.size(); ++k) {
      SCOPED_TRACE(testing::Message()
                   << "chapter " << c.chapter << ", killed after save " << k + 1 << " of " << writes.size());
      w.saved = writes[k];
      w.Restart();
      w.Follow([&] { return w.StepId() / 100 != c.chapter; });
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      ASSERT_NE(w.StepId() / 100, c.chapter) << "the chapter never ended, at step " << w.StepId();
      c.check(w);
    }
  }
}

}  // namespace
}  // namespace kestrune
