// Pictures of the turret window for a look, written into the build folder: turret_empty.png
// (no turret), turret_full.png (a bag of 2,000 turrets, a starred Gold one selected, the gem
// view open) and turret_normal.png (a Purple turret with its bonus rows).
#include <chrono>
#include <cstdio>

#include "loadout_shots.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "ui/loadout/turret_win.h"

namespace kestrune {
namespace {

using TurretShots = testing_support::LoadoutShots;

// A single SetTurretWin opened over a bag holding no turret; the picture is for looking at, so
// nothing is asserted.
TEST_F(TurretShots, AnEmptyBag) {
  Open<UIBase>("SetTurretWin");
  Shot("turret_empty.png");
}

TEST_F(TurretShots, APurpleTurret) {
  doc().mutable_mstation()->set_m_stationforcefieldlv(30);
  doc().mutable_mbag()->mutable_basicres()->set_menergy(12000);
  hub::SetEnabled(eEnableUI::TurretRecycle, 1);
  hub::SetEnabled(eEnableUI::TurretCompound, 1);
  hub::SetEnabled(eEnableUI::TurretOneCompound, 1);
  for (int n = 0; n < 30; ++n) NewTurret(100 + n % 9, 1 + n, n % 6);
  NewTurret(103, 40, 5);
  Open<UIBase>("SetTurretWin");
  Shot("turret_normal.png");
}

TEST_F(TurretShots, TwoThousandTurretsAndAStarredGoldOne) {
  hub::SetEnabled(eEnableUI::TurretRecycle, 1);
  // Ids cycle through nine kinds, levels through 30 and qualities from 0 to 6, so neighbouring
  // cells differ: n = 10 gives id 101, level 11, quality 3.
  for (int n = 0; n < 2000; ++n) NewTurret(100 + n % 9, 1 + n % 30, n % 7);
  const uint64_t gold = NewTurret(105, 60, 6);
  bag().GetTurret(gold)->SetStartnum(2);
  for (int g = 0; g < 12; ++g) bag().CreateGem(450 + g, 1, g % 7);
  models->Init(doc());
  auto& win = Open<SetTurretWin>("SetTurretWin");
  auto* view = Node("SetTurretWin", "ScrollView")->Get<widgets::ScrollView>();
  const auto start = std::chrono::steady_clock::now();
  // The offset moves 700 units a frame for 120 frames of 1/60 s, ending at 83,300. The time is
  // printed and not checked, so a slow machine cannot fail the test.
  for (int f = 0; f < 120; ++f) {
    view->SetOffset(static_cast<float>(f) * 700);
    Step(1.f / 60);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("120 scrolled frames of 2,001 turrets in the turret grid: %.1f ms\n", ms);
  // Selecting comes after the clock has been read, so the figure covers the scrolled frames alone.
  win.ItemGridView.SelectItem(gold);
  win.TurretInfo()->OnGemPropertyClick(0);
  Shot("turret_full.png");
}

TEST_F(TurretShots, TheMergeResultsAndAGem) {
  // Nine turrets each of ids 100, 101 and 102, then nine of 105, give the merge four full groups
  // to work on.
  for (int i = 0; i < 27; ++i) NewTurret(100 + i % 3);
  for (int i = 0; i < 9; ++i) NewTurret(105);
  hub::SetEnabled(eEnableUI::TurretOneCompound, 1);
  Open<SetTurretWin>("SetTurretWin").OnAdvOneCompound();
  Steps(2);
  Shot("turret_merged.png");
  UIExtension::CloseUI("CompoundWin");
  const uint64_t gem = bag().CreateGem(456, 1, 4).marchitem().id();
  models->Init(doc());
  // std::any gives back the exact type it was filled with, so the gem is turned into a shared_ptr
  // to ItemInfoBase before it is wrapped.
  UIExtension::OpenUI("GemlInfoDlg", std::any(std::shared_ptr<ItemInfoBase>(bag().GetGem(gem))));
  Shot("turret_gem.png");
}

}  // namespace
}  // namespace kestrune
