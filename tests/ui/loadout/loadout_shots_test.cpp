// Pictures of the cultivation tab as the game draws it, for a look: build/evolve_empty.png
// (a new cultivator: no equipment, locked weapon slots; evolve_list_end.png its list's end) and
// build/evolve_full.png (every slot filled, a formation, skills in practice, a breakthrough due), and
// build/skill_info.png; the equipment window with no equipment and with a bag of it (build/equip_empty.png,
// build/equip_full.png), and the device and magic-weapon windows with full bags (build/device_full.png,
// build/magic_full.png), and a material stack (build/material_info.png), a bag of 2,000 crowns scrolled
// (build/equip_2000.png), the empty device and weapon windows and the replace dialog (build/device_empty.png,
// magic_empty.png, equip_replace.png).
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "../common/ui_pictures.h"
#include "evolve_fixture.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "ui/loadout/gear_windows.h"
#include "ui/loadout/material_info_dlg.h"

namespace kestrune {
namespace {

// Renders windows of the cultivation tab and the gear bags to PNG files, with few checks of its
// own, since the pictures are meant to be looked at. Each test fills the document or the bag
// first, then opens the window, then calls Shot, which runs half a second of frames before saving
// so that the window has settled. FillEverything is the shared way to a fully equipped cultivator.
// The scrolling test also measures the time a frame takes.
struct EvolveShots : testing_support::Evolve, testing_support::UiPictures {
  EvolveShots() { AddRoot(ui); }
  void Shot(const char* file) {
    Steps(0.5f);
    Save(file);
  }
  // Items are created first and then looked up by data id, because only the bag knows the new uid
  // that the role's slot has to hold. The lookup matches every item with that data id, so call
  // this before adding more items with the same ids, or those are marked as Using too.
  void FillEverything() {
    Role().set_level(99);
    Rebind();
    // Gives the role the whole Lingqi amount of the level 99 row, which brings up the breakthrough
    // in the full picture.
    models->role.AddLingqi(config->Tables().TbRoleData().Get(99).Lingqi);
    auto& bag = models->bag;
    int slot = 0;
    for (int id : {30004, 31003, 32002, 33004, 34001, 35003}) {
      // Level and quality vary with the slot: slot 4 gets level 20 + 4 * 7 = 48 and quality 2 + 4
      // % 5 = 6. Only slot 2 passes 1 as the last argument.
      bag.CreateItem(id, 1, 20 + slot * 7, 2 + slot % 5, false, false, slot == 2);
      for (auto& [uid, e] : bag.DicEquipItem())
        if (e->DataId() == id) {
          // Slot 4 gets 11 stars and the others slot % 4, so slot 3 shows 3 and slot 5 shows 1.
          e->SetStartnum(slot == 4 ? 11 : slot % 4);
          e->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
          e->Refresh();
          // The item's state and the role's slot are two separate records of the same fact, so
          // both are written.
          Role().set_m_equips(slot, uid);
        }
      ++slot;
    }
    slot = 0;
    for (int id : {401, 402, 403, 404, 405, 406}) {
      bag.CreateItem(id, 1, 10 + slot, 1 + slot, false, false, 0);
      for (auto& [uid, w] : bag.DicMagicWeaponItem())
        if (w->DataId() == id) {
          // Odd slots get 12 and even slots 0, so both looks appear side by side.
          w->SetStartnum(slot % 2 ? 12 : 0);
          w->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
          w->Refresh();
          Role().set_m_magics(slot, uid);
        }
      ++slot;
    }
    Skill(302).set_practicetime(3725);
    Skill(302).set_level(70);
    Skill(303).set_practicetime(30);
    Skill(304).set_realm(3);
    Res().set_mreiki(123'456);
  }
};

TEST_F(EvolveShots, ANewCultivator) {
  Open();
  Shot("evolve_empty.png");
  // The returned row is not needed here; the call is made for bringing the end of the list into
  // the next picture.
  Row(310);
  Shot("evolve_list_end.png");
}

TEST_F(EvolveShots, EverySlotFilled) {
  FillEverything();
  Open();
  Shot("evolve_full.png");
  Press(Row(304), "SkillItem");
  Shot("skill_info.png");
}

TEST_F(EvolveShots, TheEquipmentWindowEmptyAndFull) {
  Open();
  Tap("EvolveWin", "Equi0");
  Steps(0.5f);
  ASSERT_NE(UIExtension::GetUI("EquipWin"), nullptr);
  Shot("equip_empty.png");
  UIExtension::CloseUI("EquipWin");
  Steps(0.5f);
  FillEverything();
  // The forty items cycle through data ids 30001 to 30004, levels 1 to 40 and qualities 0 to 6.
  // They come after FillEverything, which would otherwise put every 30004 among them into use.
  for (int n = 0; n < 40; ++n)
    models->bag.CreateItem(30001 + n % 4, 1, 1 + n, n % 7, false, false, n % 9 == 0);
  models->bag.CreateItem(800, 5000, 1, 7, false, false, 0);
  Open();
  Tap("EvolveWin", "Equi0");
  Steps(0.5f);
  Shot("equip_full.png");
}

TEST_F(EvolveShots, TheDeviceAndMagicWeaponWindows) {
  FillEverything();
  for (int n = 0; n < 30; ++n) models->bag.CreateItem(20001 + n % 9, 1, 1 + n, n % 7, false, false, 0);
  models->bag.CreateItem(700, 50'000, 1, 7, false, false, 0);
  // A device slot holding 1 is open and empty, while 0 means locked.
  doc().mutable_mstation()->set_m_devices(0, 1);
  UIExtension::OpenUI<DeviceWin>(0);
  Shot("device_full.png");
  UIExtension::CloseUI<DeviceWin>();
  Steps(0.5f);
  Open();
  Tap("EvolveWin", "MagicItem1");
  Steps(0.5f);
  Shot("magic_full.png");
}

TEST_F(EvolveShots, EmptyDeviceAndWeaponBagsAndTheReplaceDialog) {
  doc().mutable_mstation()->set_m_devices(0, 1);
  UIExtension::OpenUI<DeviceWin>(0);
  Shot("device_empty.png");
  UIExtension::CloseUI<DeviceWin>();
  Role().set_level(40);
  Rebind();
  Open();
  Tap("EvolveWin", "MagicItem0");
  Shot("magic_empty.png");
  // The tab is closed before the bag changes and opened again afterwards, so the next picture
  // starts from the filled state.
  CloseTab();
  FillEverything();
  // Slot 0 already wears the 30004 of FillEverything; this second item gives the dialog a
  // replacement to offer.
  models->bag.CreateItem(30003, 1, 25, 5, false, false, 1);
  Open();
  Tap("EvolveWin", "Equi0");
  Steps(0.5f);
  auto* win = UIExtension::GetUI<EquipWin>();
  ASSERT_NE(win, nullptr);
  win->Grid()->SelectItemByIndex(1);
  Steps(0.2f);
  Tap("EquipWin", "Btn_Replace");
  Shot("equip_replace.png");
}

TEST_F(EvolveShots, TwoThousandCrownsScrolled) {
  for (int n = 0; n < 2000; ++n)
    models->bag.CreateItem(30001 + n % 4, 1, 1 + n % 30, n % 7, false, false, n % 13 == 0);
  Open();
  Tap("EvolveWin", "Equi0");
  Steps(0.5f);
  auto* win = UIExtension::GetUI<EquipWin>();
  ASSERT_NE(win, nullptr);
  // Makes sure the measurement below runs over the full list.
  EXPECT_EQ(win->Grid()->GetListNum(), 2000);
  auto* view = Node("EquipWin", "ScrollView")->Get<widgets::ScrollView>();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 1; f <= 120; ++f) {
    // Moves 400 units a frame, from 400 up to 48000, so the time covers the list's scrolling as
    // well as the frame itself.
    view->SetOffset(static_cast<float>(f) * 400);
    Step(1.0f / 60);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The average is printed and not checked, so a slow machine cannot fail the test.
  std::printf("120 scrolled frames of a 2000-item bag: %.2f ms a frame\n", ms / 120);
  Shot("equip_2000.png");
}

TEST_F(EvolveShots, TheSignPage) {
  UIExtension::OpenUI<SignInfoWin>();
  Shot("sign_info.png");
}

TEST_F(EvolveShots, TheMaterialDialog) {
  // The quality given here must match the one in the lookup below, as stacks of one material are
  // kept apart by quality.
  models->bag.CreateItem(500, 12'345, 1, 4, false, false, 0);
  UIExtension::OpenUI<MaterialInfoDlg>(models->bag.GetMatItem(500, 4));
  Shot("material_info.png");
}

}  // namespace
}  // namespace kestrune
