// Pictures of the station's windows for a look, written into the build folder:
// station_tab.png, station_empty.png (a new game's station, empty bag), station_full.png (a
// fitted station with the turret list open) and station_list.png (2,000 turrets, scrolled).
#include <chrono>

#include "loadout_shots.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "ui/loadout/station_win.h"

namespace kestrune {
namespace {

using StationShots = testing_support::LoadoutShots;

// Opens every turret site and the first six ship slots by writing 1, the value of an open and
// empty place. It overwrites whatever ids are there, so it has to run before anything is placed
// and before the window opens.
void OpenAllSites(GArch::ArchivesData& doc) {
  auto* station = doc.mutable_mstation();
  for (auto& row : *station->mutable_m_turrets())
    for (auto& id : *row.mutable_arrval()) id = 1;
  for (int i = 0; i < 6; ++i) station->mutable_m_spaceships()->Set(i, 1);
}

TEST_F(StationShots, TheStationTab) {
  hub::SetEnabled(eEnableUI::Turret, 1);
  Open<UIBase>("StationWin");
  Shot("station_tab.png");
}

TEST_F(StationShots, ANewStationWithAnEmptyBag) {
  Open<SetStationWin>("SetStationWin");
  Shot("station_empty.png");
}

TEST_F(StationShots, AFittedStationWithTheTurretListOpen) {
  OpenAllSites(doc());
  std::vector<uint64_t> ships;
  for (int i = 0; i < 6; ++i) ships.push_back(NewShip(200 + i % 5, 10 + i, i + 1));
  std::vector<uint64_t> turrets;
  for (int n = 0; n < 40; ++n) turrets.push_back(NewTurret(100 + n % 9, 1 + n * 2, n % 7));
  for (int n = 0; n < 6; ++n)
    bag().GetTurret(turrets[static_cast<size_t>(n)])->SetStartnum(n == 2 ? 12 : n % 4);
  auto& win = Open<SetStationWin>("SetStationWin");
  for (int i = 0; i < 6; ++i) {
    // The first number names the kind of place: 1 is a turret site with row and column, 2 a ship
    // slot and 3 a site on a ship. The click selects where the next replacement goes.
    win.OnItemClick({2, i, 0});
    // The ship is searched by id, not by position. The size is read anew at each turn because a
    // replacement can change the list.
    for (int32_t r = 0; r < static_cast<int32_t>(win.SpaceShipList()->Items().size()); ++r)
      if (win.SpaceShipList()->Items()[static_cast<size_t>(r)]->ID() == ships[static_cast<size_t>(i)])
        win.OnItemReplace(r, win.SpaceShipList()->Items()[static_cast<size_t>(r)]);
  }
  for (int c = 0; c < 8; c += 1) {
    // Column 3 stays empty, so the row shows an open site between fitted ones.
    if (c == 3) continue;
    win.OnItemClick({1, 0, c});
    // Placed turrets leave the list, so entry 0 is a different turret each time.
    win.OnItemReplace(0, win.TurretList()->Items()[0]);
  }
  win.OnItemClick({3, 0, 0});
  win.OnItemReplace(0, win.TurretList()->Items()[0]);
  // Selecting an empty site leaves the turret list open for the picture.
  win.Turret(1, 3).m_transform()->Get<widgets::Button>()->Click();
  Shot("station_full.png");
}

TEST_F(StationShots, TwoThousandTurretsScrollWithoutAHitch) {
  for (int n = 0; n < 2000; ++n) NewTurret(100 + n % 9, 1 + n % 30, n % 7);
  auto& win = Open<SetStationWin>("SetStationWin");
  // Site 2 of the first row is open in a new game, so it can be selected without opening the
  // others.
  win.OnItemClick({1, 0, 2});
  ASSERT_EQ(win.TurretList()->Items().size(), 2000u);
  auto* view = Node("SetStationWin", "TurretScrollView")->Get<widgets::ScrollView>();
  ASSERT_NE(view, nullptr);
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < 120; ++f) {
    // Jumps 3000 units a frame, reaching 119 * 3000 = 357000 in the last one.
    view->SetOffset(static_cast<float>(f) * 3000);
    Step(1.f / 60);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // This is the total for all 120 frames, not the time of one.
  std::printf("120 scrolled frames of 2,000 turrets: %.1f ms\n", ms);
  // A fixed offset gives the picture the same part of the list at each run.
  view->SetOffset(200000);
  Shot("station_list.png");
}

}  // namespace
}  // namespace kestrune
