#pragma once
// The hub world with the station's windows registered, a new game whose bag the test fills,
// and short ways to the station's cells and list rows.
#include <memory>
#include <string>

#include "../hub/hub_fixture.h"
#include "core/ui/ui_extension.h"
#include "model/bag/bag_model.h"
#include "model/hub/game_model.h"
#include "ui/hub/hub_state.h"
#include "ui/loadout/station_windows.h"

namespace kestrune::testing_support {

struct LoadoutWorld : HubWorld {
  LoadoutWorld() {
    RegisterStationWindows();
    // A new game with an empty bag, emptied before the models hold views of its records.
    sdk.Init();
    sdk.Login();
    Steps(0.5f);
    archives->NewGameData();
    auto* bag = archives->Data()->mutable_mbag();
    bag->mutable_dicturret()->clear();
    bag->mutable_dicspaceship()->clear();
    // The station's sites and slots hold no items of the emptied bag.
    auto* station = archives->Data()->mutable_mstation();
    for (auto& row : *station->mutable_m_turrets())
      for (auto& id : *row.mutable_arrval())
        if (id > 1) id = 1;
    for (auto& id : *station->mutable_m_spaceships())
      if (id > 1) id = 1;
    models->Init(*archives->Data());
  }
  BagModel& bag() { return models->bag; }
  // Closes the loadout windows (and so saves as they do); the message window stays.
  void CloseLoadout() {
    for (const char* name :
         {"GemlInfoDlg", "CompoundWin", "SetStationWin", "SetTurretWin", "SetShipyardWin", "StationWin"})
      if (UIExtension::GetUI(name)) UIExtension::CloseUI(std::string(name));
    Step();
  }
  GArch::ArchivesData& doc() { return *archives->Data(); }
  uint64_t NewTurret(int32_t dataid, int32_t level = 1, int32_t quality = 0) {
    const uint64_t id = bag().CreateOneTurret(dataid, quality);
    if (level > 1) {
      bag().GetTurret(id)->m_ArchItem().set_level(level);
      bag().GetTurret(id)->Refresh();
    }
    return id;
  }
  // A ship of the bag; the models bind the document again to see it.
  uint64_t NewShip(int32_t dataid, int32_t level = 1, int32_t quality = 0) {
    const uint64_t id =
        bag().CreateSpaceShip(dataid, 1, level, quality, {1, 1, 1, 1}, {}, {}, true).marchitem().id();
    models->Init(doc());
    return id;
  }
  template <class W>
  W& Open(const std::string& name) {
    UIExtension::OpenUI(name);
    Steps(0.3f);
    auto* win = dynamic_cast<W*>(UIExtension::GetUI(name));
    EXPECT_NE(win, nullptr) << name;
    return *win;
  }
  // Saves, reads the archive file back and binds the models to it, as a restart does.
  void Restart() {
    CloseLoadout();
    archives->SaveGameData();
    archives->LoadGameData();
    models->Init(*archives->Data());
  }
};

}  // namespace kestrune::testing_support
