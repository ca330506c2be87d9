// The device and equipment windows: reached from the cultivation tab (equipment) or opened
// for a station slot (devices), each main action, its refusals, and what survives a reload.
#include "ui/loadout/gear_windows.h"

#include "evolve_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"

namespace kestrune {
namespace {

// Puts items straight into the bag, opens a gear window on them, presses its buttons and compares
// the tip, the price paid and the item's record. Equipment and magic weapon windows are reached
// through the cultivation tab, which they replace and bring back on leaving; the device window is
// opened directly with a slot number. The item helpers return the object the bag holds, so a test
// can change it and see the window follow. After Rebind or Reload an item has to be fetched from
// the bag again by its ID.
struct Gear : testing_support::Evolve {
  Gear() {
    Role().set_level(60);
    // 1 marks a device slot as open and empty, so the first slot can take a device.
    doc().mutable_mstation()->set_m_devices(0, 1);
    Rebind();
  }
  // A new item of the bag, as the grant makes it.
  template <class Map>
  auto Newest(const Map& items) {
    // Takes the entry with the highest key, which is the newest as long as each grant gets a
    // higher ID than those before. The map must not be empty.
    return std::prev(items.end())->second;
  }
  std::shared_ptr<EquipItemInfo> Equip(int dataId, int level, int quality) {
    models->bag.CreateItem(dataId, 1, level, quality, false, false, 0);
    return Newest(models->bag.DicEquipItem());
  }
  std::shared_ptr<DeviceItemInfo> Device(int dataId, int level, int quality) {
    models->bag.CreateItem(dataId, 1, level, quality, false, false, 0);
    return Newest(models->bag.DicDeviceItem());
  }
  // Made with quality 7, the same that Owned asks for; the two must agree or the parts would not
  // be counted.
  void Parts(int matId, int num) { models->bag.CreateItem(matId, num, 1, 7, false, false, 0); }
  int Owned(int matId) const { return models->bag.GetMatItemNum(matId, 7); }
  // Goes by way of the cultivation tab, so Btn_Back has a tab to return to. The half second lets
  // the one window replace the other.
  GearWin& OpenEquip(int slot) {
    Open();
    Tap("EvolveWin", "Equi" + std::to_string(slot));
    Steps(0.5f);
    auto* win = UIExtension::GetUI<EquipWin>();
    EXPECT_NE(win, nullptr);
    return *win;
  }
  GearWin& OpenDevice(int slot) {
    UIExtension::OpenUI<DeviceWin>(slot);
    Steps(0.5f);
    return *UIExtension::GetUI<DeviceWin>();
  }
  // Hides the fixture's Press, which takes a node; inside these tests a press names its window and
  // its button. Row below hides the fixture's Row in the same way.
  void Press(const std::string& win, const std::string& button) {
    Tap(win, button);
    Steps(0.3f);
  }
  void Row(const std::string& win, int row) { Press(win, "property" + std::to_string(row)); }
  // Picks by the item's ID, so it does not depend on the grid's order; the step lets the panel
  // show the choice.
  void Select(GearWin& win, const std::shared_ptr<ItemInfoBase>& item) {
    win.Grid()->SelectItem(item->ID());
    Step();
  }
};

TEST_F(Gear, TheCultivationTabLeadsToTheSlotsTypeAndBack) {
  auto crown = Equip(30001, 1, 2);
  // A second item of another kind: the grid must list one entry for slot 0, not two.
  Equip(31001, 1, 2);
  auto& win = OpenEquip(0);
  EXPECT_EQ(UIExtension::GetUI<EvolveWin>(), nullptr);
  EXPECT_EQ(win.Grid()->GetListNum(), 1);
  EXPECT_EQ(Text("EquipWin", "UI_EquipmentItem/LineText"), crown->GetName());
  EXPECT_FALSE(Shown("EquipWin", "ItemTip"));
  EXPECT_FALSE(Shown("EquipWin", "BagEmpty"));
  EXPECT_TRUE(Node("EquipWin", "Btn_AdvResolve")->Get<widgets::Button>()->interactable());
  // Switches to a kind the bag has no item of, which turns on the empty panel and blocks
  // recycling.
  Press("EquipWin", "Toggle5");
  EXPECT_EQ(win.Grid()->GetListNum(), 0);
  EXPECT_TRUE(Shown("EquipWin", "ItemTip"));
  EXPECT_TRUE(Shown("EquipWin", "BagEmpty"));
  // The empty panel lists the main properties the kind rolls from, and no more lines.
  EXPECT_EQ(Text("EquipWin", "ItemTip/TextNone"), "还没有护心佩");
  EXPECT_EQ(Text("EquipWin", "Line0/Text"), "风卷残云持续提升");
  EXPECT_EQ(Text("EquipWin", "Line2/Text"), "全技能持续提升");
  EXPECT_FALSE(Shown("EquipWin", "Line3"));
  EXPECT_FALSE(Node("EquipWin", "Btn_AdvResolve")->Get<widgets::Button>()->interactable());
  EXPECT_FALSE(Shown("EquipWin", "EquipmentInfo"));
  Press("EquipWin", "Btn_Back");
  EXPECT_EQ(UIExtension::GetUI<EquipWin>(), nullptr);
  EXPECT_NE(UIExtension::GetUI<EvolveWin>(), nullptr);
}

TEST_F(Gear, ActivatingAndWearingSurviveAReload) {
  auto crown = Equip(30001, 1, 2);
  // Three parts and 3,000 energy are exactly the price of activation, so both end at 0.
  Parts(800, 3);
  Res().set_menergy(3'000);
  OpenEquip(0);
  EXPECT_TRUE(Shown("EquipWin", "Btn_Activate"));
  EXPECT_EQ(Text("EquipWin", "UI_EquipmentItem/TextLevel"), "等级:1/3");
  Press("EquipWin", "Btn_Activate");
  EXPECT_EQ(crown->m_ArchItem().level(), 2);
  EXPECT_EQ(Owned(800), 0);
  EXPECT_EQ(Res().menergy(), 0);
  Press("EquipWin", "Btn_Assembly");
  EXPECT_EQ(Role().m_equips(0), crown->ID());
  EXPECT_TRUE(Shown("EquipWin", "Btn_Unload"));
  Press("EquipWin", "Btn_Back");
  Reload();
  // `crown` still points at the object from before the reload, so only its ID is used and the
  // loaded item is looked up.
  auto saved = models->bag.GetEquip(crown->ID());
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->m_ArchItem().level(), 2);
  // A worn item is recorded twice, in its own state and in the role's slot; both have to come back
  // from the file.
  EXPECT_EQ(saved->m_ArchItem().itemstate(), static_cast<int32_t>(eItemState::Using));
  EXPECT_EQ(doc().mrole().m_equips(0), crown->ID());
}

TEST_F(Gear, ARefusedActionShowsItsTipAndChangesNothing) {
  // Each row has a single obstacle. An item at level 1 is offered activation and a higher one an
  // upgrade, hence the different buttons.
  struct Case {
    const char* what;
    int level, quality, roleLevel, parts;
    const char* button;
    std::string tip;
  } cases[] = {
      {"activation short of parts", 1, 2, 60, 2, "Btn_Activate", "激活所需的资源不足！"},
      {"upgrade at the top level", 30, 2, 60, 99999, "Btn_Upgrade", "已经升到最高等级！"},
      {"upgrade at the role's level", 20, 2, 20, 99999, "Btn_Upgrade", "装备的等级不能大于人物的等级！"},
      {"upgrade short of parts", 20, 2, 60, 1, "Btn_Upgrade", "升级所需的资源不足！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Role().set_level(c.roleLevel);
    // Done before the item is made, so that `crown` is the object the window works on and not one
    // from before the models were bound.
    Rebind();
    auto crown = Equip(30001, c.level, c.quality);
    // Brings the stock to exactly the wanted number. The difference may be negative: the last case
    // wants 1 after a stock of about 99,999, so parts are taken away.
    Parts(800, c.parts - Owned(800));
    Res().set_menergy(10'000'000);
    auto& win = OpenEquip(0);
    Select(win, crown);
    // The whole record is kept as bytes, so a change to any of its fields would show.
    const std::string before = crown->m_ArchItem().SerializeAsString();
    tips.clear();
    Press("EquipWin", c.button);
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    EXPECT_EQ(crown->m_ArchItem().SerializeAsString(), before);
    EXPECT_EQ(Owned(800), c.parts);
    EXPECT_EQ(Res().menergy(), 10'000'000);
    CloseTab();
    // Removes the item so that the next case starts without it. Recycling may give parts back,
    // which is why the stock is set against Owned each time.
    models->bag.ResolveEquip(crown->ID(), false, false);
  }
}

TEST_F(Gear, UpgradingPaysAndRaisesOneRow) {
  auto crown = Equip(30001, 20, 2);
  Parts(800, 10'000);
  auto& win = OpenEquip(0);
  Select(win, crown);
  int32_t parts = 0, energy = 0;
  // Fills both numbers through its reference parameters. Asked before the press, because the price
  // belongs to the current level, 20.
  crown->GetPartsNum(parts, energy);
  const int64_t money = Res().menergy();
  Press("EquipWin", "Btn_Upgrade");
  EXPECT_EQ(crown->m_ArchItem().level(), 21);
  EXPECT_EQ(Owned(800), 10'000 - parts);
  EXPECT_EQ(Res().menergy(), money - energy);
  int levels = 0;
  // Adds up the three rows' levels, so the check holds whichever of them the upgrade raised.
  for (int i = 0; i <= 2; ++i) levels += crown->GetAttributeLv(i);
  EXPECT_GT(levels, 0);
}

TEST_F(Gear, AGoldItemStepsItsGradeOnlyWithTheRealm) {
  auto crown = Equip(30004, 70, 6);
  crown->SetStartnum(3);
  crown->Refresh();
  Parts(800, 10'000);
  Res().set_menergy(10'000'000);
  // One level on each side of 100: 99 is refused, 105 goes through.
  for (int roleLevel : {99, 105}) {
    SCOPED_TRACE(roleLevel);
    Role().set_level(roleLevel);
    Rebind();
    // Rebind has loaded the items anew, so the pointer from before would no longer be the item in
    // the bag.
    crown = models->bag.GetEquip(crown->ID());
    // At its top level the item is offered the grade step, which the assertion on Btn_Star
    // confirms.
    crown->m_ArchItem().set_level(crown->m_MaxLevel);
    auto& win = OpenEquip(0);
    Select(win, crown);
    ASSERT_TRUE(Shown("EquipWin", "Btn_Star"));
    tips.clear();
    Press("EquipWin", "Btn_Star");
    if (roleLevel < 100) {
      EXPECT_EQ(tips, std::vector<std::string>{"装备的品阶不能超过人物的境界！"});
      EXPECT_EQ(crown->GetStarNum(), 3);
    } else {
      // The grade number does not simply go up by one: from 3 it moves to 10, and the item's top
      // level becomes 110.
      EXPECT_EQ(crown->GetStarNum(), 10);
      EXPECT_EQ(crown->m_MaxLevel, 110);
    }
    CloseTab();
  }
}

TEST_F(Gear, AWashNeedsARowTheShownDeviceHas) {
  // High enough in level and quality to have a property row 4; the plain device below it has none.
  auto rich = Device(20001, 7, 5);
  auto plain = Device(20002, 3, 1);
  Parts(700, 100'000);
  Res().set_mmetal(100'000'000);
  auto& win = OpenDevice(0);
  Select(win, rich);
  tips.clear();
  // The first press comes with no row chosen, the second with row 0, the main property. Each is
  // refused with its own tip, in this order.
  Press("DeviceWin", "Btn_Washing");
  Row("DeviceWin", 0);
  Press("DeviceWin", "Btn_Washing");
  EXPECT_EQ((std::vector<std::string>{"请先选择要洗练的属性！", "主属性不能洗练！"}), tips);

  // Row 4 chosen on the red device, then a green one shown: it has no row 4.
  Row("DeviceWin", 4);
  Select(win, plain);
  const std::string before = plain->m_DeviceItem().SerializeAsString();
  const int64_t metal = Res().mmetal();
  tips.clear();
  // Gives the earlier tips time to leave the screen before the same text is due again.
  Steps(3);
  Press("DeviceWin", "Btn_Washing");
  EXPECT_EQ(tips, std::vector<std::string>{"请先选择要洗练的属性！"});
  EXPECT_EQ(plain->m_DeviceItem().SerializeAsString(), before);
  EXPECT_EQ(Res().mmetal(), metal);

  // Back on the red device the same row washes: one wash counted, its cost paid and saved.
  Select(win, rich);
  // The save counter is read just before the press, so the check below finds exactly one save for
  // one wash.
  const int saves = hooks.saves;
  Press("DeviceWin", "Btn_Washing");
  EXPECT_EQ(rich->m_ArchItem().washingnum(), 1);
  EXPECT_EQ(Res().mmetal(), metal - 1'000'000);
  EXPECT_EQ(Owned(700), 100'000 - 1'000);
  EXPECT_EQ(hooks.saves, saves + 1);
  // The sparkle over the washed row fades away, leaving its new property readable.
  auto* glow = Node("DeviceWin", "property4")->FindDeep("ImgEffect")->Get<widgets::Image>();
  // Press has already stepped 0.3 s, so the glow must still be more than half visible then, and
  // fully gone one second later.
  EXPECT_GT(glow->color.a, 0.5f);
  Steps(1);
  EXPECT_EQ(glow->color.a, 0.f);
}

TEST_F(Gear, TheDeviceRowIsTheStationsCellsAndSelectsOnlyOpenSlots) {
  auto device = Device(20001, 4, 2);
  auto* station = doc().mutable_mstation();
  ASSERT_EQ(station->m_devices_size(), 6);
  // The first two slots are open and empty, the other four locked with 0.
  for (int i = 0; i < 6; ++i) station->set_m_devices(i, i < 2 ? 1 : 0);
  auto& win = OpenDevice(0);
  Select(win, device);
  Press("DeviceWin", "Btn_Assembly");
  EXPECT_TRUE(Shown("DeviceWin", "DeviceItem0/Level"));
  EXPECT_EQ(Text("DeviceWin", "DeviceItem0/Text_Level"), "4");
  // Slot 1 is open but holds nothing, so it shows no level.
  EXPECT_FALSE(Shown("DeviceWin", "DeviceItem1/Level"));
  EXPECT_TRUE(Shown("DeviceWin", "DeviceItem0/Select"));

  Press("DeviceWin", "DeviceItem1");
  EXPECT_EQ(win.SlotIndex, 1);
  EXPECT_FALSE(Shown("DeviceWin", "DeviceItem0/Select"));
  EXPECT_TRUE(Shown("DeviceWin", "DeviceItem1/Select"));
  Press("DeviceWin", "DeviceItem5");
  EXPECT_EQ(win.SlotIndex, 1) << "a locked slot is not chosen";
  EXPECT_TRUE(Shown("DeviceWin", "DeviceItem1/Select"));
}

TEST_F(Gear, ResolvingAsksForRareItemsAndRefusesWornOnes) {
  // The two differ in what stops them: the worn one is refused outright with a tip, the quality 4
  // one is put to a question first.
  auto worn = Device(20001, 2, 2);
  auto rare = Device(20003, 2, 4);
  auto& win = OpenDevice(0);
  Select(win, worn);
  Press("DeviceWin", "Btn_Assembly");
  EXPECT_EQ(doc().mstation().m_devices(0), worn->ID());
  tips.clear();
  Press("DeviceWin", "Btn_Resolve");
  EXPECT_EQ(tips, std::vector<std::string>{"已经装备的物品不能回收，！"});
  EXPECT_NE(models->bag.GetDevice(worn->ID()), nullptr);

  Select(win, rare);
  Press("DeviceWin", "Btn_Resolve");
  ASSERT_EQ(OpenBoxes(), 1);
  // Answering no must keep the device; the same button then asks again, and yes removes it.
  PressBox(false);
  Steps(0.3f);
  EXPECT_NE(models->bag.GetDevice(rare->ID()), nullptr);
  Press("DeviceWin", "Btn_Resolve");
  PressBox(true);
  Steps(0.3f);
  EXPECT_EQ(models->bag.GetDevice(rare->ID()), nullptr);
  EXPECT_GT(Owned(700), 0);
  // Only the worn device is left in the grid.
  EXPECT_EQ(win.Grid()->GetListNum(), 1);
}

TEST_F(Gear, ReplacingSwapsTheWornItemThroughTheDialog) {
  auto old = Equip(30001, 2, 2);
  auto better = Equip(30002, 2, 3);
  // Dresses the old item by hand, in both places that record it: the item's state and the role's
  // slot.
  old->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
  Role().set_m_equips(0, old->ID());
  auto& win = OpenEquip(0);
  Select(win, better);
  ASSERT_TRUE(Shown("EquipWin", "Btn_Replace"));
  Press("EquipWin", "Btn_Replace");
  Press("EquipWin", "Btn_Replace");  // a second tap meets the same dialog
  ASSERT_NE(UIExtension::GetUI<EquipReplaceDlg>(), nullptr);
  // The worn item stands on side 0 and the one chosen to replace it on side 1.
  EXPECT_EQ(Text("EquipReplaceDlg", "UI_DeviceItem0/LineText"), old->GetName());
  EXPECT_EQ(Text("EquipReplaceDlg", "UI_DeviceItem1/LineText"), better->GetName());
  Press("EquipReplaceDlg", "Btn_Replace");
  EXPECT_EQ(UIExtension::GetUI<EquipReplaceDlg>(), nullptr);
  EXPECT_EQ(Role().m_equips(0), better->ID());
  // The old item must go back to the normal state, or two items would count as worn for one slot.
  EXPECT_EQ(old->m_ArchItem().itemstate(), static_cast<int32_t>(eItemState::Normal));
  CloseTab();
  Reload();
  EXPECT_EQ(doc().mrole().m_equips(0), better->ID());
}

TEST_F(Gear, RecycleAllAsksAndKeepsWornAndGoldDevices) {
  // Quality 6 is kept without being worn, and the worn device is kept in spite of its quality 2.
  // Those of quality 1 and 5 go, which leaves 2 of 4.
  auto worn = Device(20001, 2, 2);
  auto gold = Device(20002, 2, 6);
  Device(20003, 2, 1);
  Device(20004, 2, 5);
  auto& win = OpenDevice(0);
  Select(win, worn);
  Press("DeviceWin", "Btn_Assembly");
  Press("DeviceWin", "Btn_AdvResolve");
  PressBox(true);
  Steps(0.3f);
  EXPECT_EQ(win.Grid()->GetListNum(), 2);
  EXPECT_NE(models->bag.GetDevice(worn->ID()), nullptr);
  EXPECT_NE(models->bag.GetDevice(gold->ID()), nullptr);
}

TEST_F(Gear, ThePropertyListNumbersTheWornTotals) {
  auto crown = Equip(30002, 10, 3);
  crown->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
  Role().set_m_equips(0, crown->ID());
  Rebind();
  Open();
  Press("EvolveWin", "Btn_Prop");
  ASSERT_NE(UIExtension::GetUI("EquipPropDlg"), nullptr);
  scene::Node* lines = Node("EquipPropDlg", "PropRoot");
  ASSERT_FALSE(lines->children().empty());
  for (size_t i = 0; i < lines->children().size(); ++i) {
    const std::string text = lines->children()[i]->Get<widgets::Label>()->text();
    // rfind with position 0 tests only the start of the text, so the first line must begin with
    // "1." and the second with "2.".
    EXPECT_EQ(text.rfind(std::to_string(i + 1) + ".", 0), 0u) << text;
    EXPECT_NE(text.find('%'), std::string::npos) << text;
  }
  Press("EquipPropDlg", "AdditionProp");
  EXPECT_EQ(UIExtension::GetUI("EquipPropDlg"), nullptr);
}

TEST_F(Gear, AMagicWeaponIsWornAndStepsItsGradeBelowTheRealm) {
  models->bag.CreateItem(401, 1, 1, 2, false, false, 0);
  auto sword = Newest(models->bag.DicMagicWeaponItem());
  // 100 parts and 100,000 energy pay for exactly one grade step, so both are at 0 after it.
  Parts(900, 100);
  Res().set_menergy(100'000);
  Open();
  Tap("EvolveWin", "MagicItem0");
  Steps(0.5f);
  ASSERT_NE(UIExtension::GetUI<MagicWeaponWin>(), nullptr);
  EXPECT_EQ(UIExtension::GetUI<EvolveWin>(), nullptr);
  const auto& tables = config->Tables();
  const int32_t skill = tables.TbMagicWeaponData().Get(401).AddSkillId;
  // The property text must begin with the name of the skill the weapon adds, found by going from
  // the weapon's table row to the item table.
  EXPECT_EQ(Text("MagicWeaponWin", "UI_MagicItem/TextProp").rfind(tables.TbItemData().Get(skill).Name, 0),
            0u);
  EXPECT_EQ(Text("MagicWeaponWin", "UI_MagicItem/TextLevel"), "等阶:1阶");

  Press("MagicWeaponWin", "Btn_Assembly");
  EXPECT_EQ(Role().m_magics(0), sword->ID());
  Press("MagicWeaponWin", "Btn_Star");
  EXPECT_EQ(sword->GetStarNum(), 12);
  EXPECT_EQ(Owned(900), 0);
  EXPECT_EQ(Res().menergy(), 0);

  // Role level 60 is realm 6: grade 6 may go no further.
  sword->SetStartnum(16);
  // Plenty of both, so that only the realm can be the reason for the refusal.
  Parts(900, 10'000);
  Res().set_menergy(10'000'000);
  tips.clear();
  Press("MagicWeaponWin", "Btn_Star");
  EXPECT_EQ(tips, std::vector<std::string>{"法宝的品阶不能超过人物的境界！"});
  EXPECT_EQ(sword->GetStarNum(), 16);
  // Puts back the grade reached by the paid step, which is the one expected after the reload.
  sword->SetStartnum(12);

  Press("MagicWeaponWin", "Btn_Back");
  EXPECT_NE(UIExtension::GetUI<EvolveWin>(), nullptr);
  Reload();
  EXPECT_EQ(doc().mrole().m_magics(0), sword->ID());
  EXPECT_EQ(models->bag.GetMagicWeapon(sword->ID())->GetStarNum(), 12);
}

}  // namespace
}  // namespace kestrune
