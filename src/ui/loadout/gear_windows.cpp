/*
 * Runs the bag windows in which devices, magic weapons and equipment are inspected, slotted and
 * recycled. One rule set per kind tells the shared panel and dialogs where the slots live, what a
 * step costs and what caps it. A pick in the grid reaches OnItemClicked, which hands the item and
 * the current SlotIndex to the panel; changes come back as the rule set's view or index event,
 * which refills the grid and then restores the selection. OnInit has to run first, since it builds
 * the panel and grid that later calls use. Closing saves, then announces the change and opens the
 * previous window.
 */
#include "ui/loadout/gear_windows.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/string_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/loadout/device_item.h"
#include "ui/loadout/role_panel.h"

namespace kestrune {
namespace {

// Slot cells and equipment tabs share this count, so the layouts need nodes numbered 0 to 5.
constexpr int32_t kSlots = 6;

// "{val}" becomes the value in percent with one decimal, cut toward zero.
std::string PropText(std::string desc, const ItemInfoBase& base, int32_t row) {
  // The reference cast throws std::bad_cast for an item without property rows, so only kinds that
  // have them may use this text.
  const auto& item = dynamic_cast<const AttributeItemInfo&>(base);
  // The cast to an integer does the cutting: 0.1239 becomes 123.9, then 123, then 12.3, shown as
  // "12.3%".
  const double percent = static_cast<double>(static_cast<int64_t>(item.GetAttributeVal(row) * 1000)) / 10;
  const std::string val = fmt::format("{}%", percent);
  return fmt::format("{}({})", StringUtils::Replace(desc, "{val}", val), item.GetAttributeBaseNum(row));
}

template <class Slots>
uint64_t At(const Slots& slots, int32_t i) {
  // An index outside the list reads as 0, the value for a locked slot, so callers need no range
  // check of their own.
  return i >= 0 && i < slots.size() ? slots.Get(i) : 0;
}

// A mutable reference into the archive: whatever is written through it is part of the data
// SaveGameData stores.
GArch::ArchStation& Station() { return *GameApp::Archives().Data()->mutable_mstation(); }

void AttributeCost(ItemInfoBase& item, int32_t& parts, int32_t& energy) {
  dynamic_cast<AttributeItemInfo&>(item).GetPartsNum(parts, energy);
}
// Past the third star the role must have reached realm 10; from then on each grade needs a
// realm above it.
bool AttributeGrade(ItemInfoBase& item, int32_t realm) {
  // With 2 stars any realm passes. With 3 stars realm 9 is refused and realm 10 passes, which then
  // holds up to 9 stars. With 10 stars realm 10 is refused and realm 11 passes.
  const int32_t s = item.GetStarNum();
  return !((s >= 3 && realm < 10) || (s >= 10 && s >= realm));
}
// Grades 3 to 8 all jump straight to 10, while the others go up by one: 2 gives 3, 3 gives 10, 9
// gives 10 and 10 gives 11.
int32_t AttributeNextStar(int32_t s) { return s >= 3 && s <= 8 ? 10 : s + 1; }
GArch::ArchRole& Role() { return GameApp::Models().role.ArchRole(); }

// A property's text without its value: what it raises.
std::string Unvalued(const std::string& desc) { return StringUtils::Replace(desc, "{val}", ""); }

const cfg::Tables& Tables() { return GameApp::Config().Tables(); }

}  // namespace

const GearRules& DeviceRules() {
  // Built on the first call and kept for the rest of the program, because windows, panels and
  // cards hold a reference to the rules and not a copy.
  static const GearRules rules{
      .slot = [](int32_t i) { return At(Station().m_devices(), i); },
      .install = [](int32_t i, uint64_t id) { EventMgr::Dispatch(EventDefine::UI_AddStationDevice, i, id); },
      .uninstall = [](uint64_t id) { EventMgr::Dispatch(EventDefine::UI_RemoveStationDevice, id); },
      .repeat =
          [](const ItemInfoBase& item) {
            // The pointer cast gives null for an item of another kind, which then counts as no
            // repeat instead of throwing.
            auto* device = dynamic_cast<const DeviceItemInfo*>(&item);
            return device ? GameApp::Models().station.CheckDeviceRepeat(*device) : -1;
          },
      .partsId = [](const ItemInfoBase&) { return static_cast<int32_t>(eItemType::DeviceParts); },
      .stepCost = AttributeCost,
      .gradeAllowed = AttributeGrade,
      .nextStar = AttributeNextStar,
      .levelCap = [] { return GameApp::Models().station.GetLv(); },
      .propText =
          [](const ItemInfoBase& item, int32_t row) {
            // A property id missing from the table leaves the description empty, so the row shows
            // just the base number in brackets.
            const auto* data = GameApp::Config().Tables().TbAdditivePropertyData().GetOrDefault(
                dynamic_cast<const AttributeItemInfo&>(item).GetAttributeId(row));
            // The property table speaks of the warship; a device works on the base, so the word is
            // swapped after the value has been filled in.
            return StringUtils::Replace(PropText(data ? data->DescStr : "", item, row), "战舰", "基地");
          },
      .resolve = [](const ItemInfoBase& item) { GameApp::Models().bag.ResolveDevice(item.ID(), true, true); },
      .viewEvent = &EventDefine::UI_RefreshDeviceView,
      .indexEvent = &EventDefine::UI_RefreshDeviceViewByIndex,
      .selectEvent = &EventDefine::UI_DeviceItemSelect,
      .replaceDialog = "DeviceReplaceDlg",
      .cardName = "UI_DeviceItem",
      .wornTip = "已经装备的物品不能回收，！",
      .rareAsk = "稀有装置，确定要回收吗？",
      .capTip = "装置的等级不能大于基地的等级！",
      .realmTip = "装置的品阶不能超过人物的境界！",
  };
  return rules;
}

const GearRules& EquipRules() {
  // Equipment writes its slots directly into the role's archive, where the other two kinds
  // dispatch an event. It has no repeat check, and it leaves selectEvent null because its window
  // picks the slot by tabs.
  static const GearRules rules{
      .slot = [](int32_t i) { return At(Role().m_equips(), i); },
      .install = [](int32_t i, uint64_t id) { Role().set_m_equips(i, id); },
      .uninstall =
          [](uint64_t id) {
            // Writes 1, not 0, so that the slot becomes empty and stays unlocked. The loop goes on
            // after a match, so an id held in several slots is cleared from all of them.
            for (int32_t i = 0; i < Role().m_equips_size(); ++i)
              if (Role().m_equips(i) == id) Role().set_m_equips(i, 1);
          },
      .repeat = [](const ItemInfoBase&) { return -1; },
      .partsId =
          [](const ItemInfoBase& item) {
            auto* equip = dynamic_cast<const EquipItemInfo*>(&item);
            // An item that is not equipment has no debris type and yields parts id 0.
            return equip ? BagModel::GetEquipDebrisType(*equip) : 0;
          },
      .stepCost = AttributeCost,
      .gradeAllowed = AttributeGrade,
      .nextStar = AttributeNextStar,
      .levelCap = [] { return Role().level(); },
      .propText =
          [](const ItemInfoBase& item, int32_t row) {
            const auto* data = GameApp::Config().Tables().TbEquipPropertyData().GetOrDefault(
                dynamic_cast<const AttributeItemInfo&>(item).GetAttributeId(row));
            return PropText(data ? data->DescStr : "", item, row);
          },
      .resolve = [](const ItemInfoBase& item) { GameApp::Models().bag.ResolveEquip(item.ID(), true, true); },
      .viewEvent = &EventDefine::UI_RefreshEquipView,
      .indexEvent = &EventDefine::UI_RefreshEquipViewByIndex,
      .replaceDialog = "EquipReplaceDlg",
      .cardName = "UI_EquipmentItem",
      .levelShowsActivation = true,
      .newItemClearsRow = true,
      .wornTip = "已经装备的物品不能回收！",
      .rareAsk = "稀有装备，确定要回收吗？",
      .capTip = "装备的等级不能大于人物的等级！",
      .realmTip = "装备的品阶不能超过人物的境界！",
  };
  return rules;
}

const GearRules& MagicRules() {
  // Magic weapons have no property rows, so attributes is off, the level cap is a plain 0 and
  // capTip keeps its empty default.
  static const GearRules rules{
      .slot = [](int32_t i) { return At(Role().m_magics(), i); },
      .install = [](int32_t i, uint64_t id) { EventMgr::Dispatch(EventDefine::UI_AddMagicItem, i, id); },
      .uninstall = [](uint64_t id) { EventMgr::Dispatch(EventDefine::UI_UnloadMagicItem, id); },
      .repeat =
          [](const ItemInfoBase& item) {
            auto* weapon = dynamic_cast<const MagicWeaponItemInfo*>(&item);
            return weapon ? GameApp::Models().role.CheckDeviceRepeat(*weapon) : -1;
          },
      .partsId = [](const ItemInfoBase&) { return static_cast<int32_t>(eItemType::MagicParts); },
      .stepCost =
          [](ItemInfoBase& item, int32_t& parts, int32_t& energy) {
            dynamic_cast<MagicWeaponItemInfo&>(item).GetPartsNum(parts, energy);
          },
      // A weapon's grade stays below the role's realm.
      .gradeAllowed =
          [](ItemInfoBase& item, int32_t realm) {
            // The comparison is strict: grade 4 at realm 5 may step up, grade 5 at realm 5 may
            // not.
            const int32_t grade = dynamic_cast<MagicWeaponItemInfo&>(item).GetReal();
            log::Debug("{}/{}", grade, realm);
            return grade < realm;
          },
      .nextStar = [](int32_t s) { return s + 1; },
      .levelCap = [] { return 0; },
      .propText =
          [](const ItemInfoBase& item, int32_t) {
            // The row argument is ignored, since a weapon has a single bonus and no rows to choose
            // from.
            auto& weapon = dynamic_cast<const MagicWeaponItemInfo&>(item);
            const auto& tables = GameApp::Config().Tables();
            // The strengthened skill decides the wording: 304 reads as a defence bonus, 305 as an
            // attack bonus and any other id as attack power. The bonus itself is shown as a whole
            // number, with any fraction dropped.
            const int32_t skill = tables.TbMagicWeaponData().Get(item.DataId()).AddSkillId;
            const char* label = skill == 304 ? " 防御加成+" : skill == 305 ? " 攻击加成+" : " 攻击力+";
            return fmt::format("{}{}{}%", tables.TbItemData().Get(skill).Name, label,
                               static_cast<int32_t>(weapon.AddProp()));
          },
      .resolve =
          [](const ItemInfoBase& item) { GameApp::Models().bag.ResolveMagicWeapon(item.ID(), true, true); },
      .viewEvent = &EventDefine::UI_RefreshMagicView,
      .indexEvent = &EventDefine::UI_RefreshMagicViewByIndex,
      .selectEvent = &EventDefine::UI_MagicItemSelect,
      .replaceDialog = "MagicWeaponReplaceDlg",
      .cardName = "UI_MagicItem",
      .attributes = false,
      .wornTip = "已经装备的法宝不能回收，！",
      .rareAsk = "稀有法宝，确定要回收吗？",
      .realmTip = "法宝的品阶不能超过人物的境界！",
  };
  return rules;
}

// --- the shared frame ---

GearWin::GearWin(const GearRules& rules, std::string_view asset, std::string_view panel)
    : UIBase(asset, eUIGroup::Wnd2), rules_(rules), panelName_(panel) {}

void GearWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // The pointer form of any_cast returns null on a type mismatch, so opening the window without an
  // int32_t leaves SlotIndex as it was.
  if (auto* slot = std::any_cast<int32_t>(&user_data)) SlotIndex = *slot;
  panel_ = std::make_unique<UI_GearPanel>(RequirePart(node(), panelName_), rules_);
  grid_ = std::make_unique<UI_GridView>();
  grid_->SetEmptyCard(RequirePart(node(), "BagEmpty"));
}

void GearWin::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_Back", [this] {
    SoundExtension::PlayClick(GameApp::Sound());
    DoClose();
  });
  OnClick("Btn_AdvResolve", [this] { OnAdvResolve(); });
  // Both events are dereferenced without a test, so every rule set has to supply them; only
  // selectEvent may be null.
  Listen(*rules_.viewEvent, &GearWin::OnRefreshView);
  Listen(*rules_.indexEvent, &GearWin::OnRefreshViewByIndex);
  if (rules_.selectEvent)
    Listen(*rules_.selectEvent, [this](int32_t slot) {
      SlotIndex = slot;
      // The panel exists only between OnInit and OnClose; outside that span a tap merely records
      // the slot.
      if (panel_) panel_->SetSlot(slot);
    });
}

void GearWin::RefreshGridView(bool initClick) {
  // Refilling comes first because the count read below must be that of the new list. Picks in the
  // grid come back through the callback to OnItemClicked.
  grid_->SetData(
      RequirePart<widgets::RecyclingGrid>(node(), "ScrollView"), GridType(), "ItemPrefab2",
      [this](int32_t index, bool again) { OnItemClicked(index, again); }, false, initClick, -1);
  // An empty bag of this kind says how to fill it, and the attribute panel names the kind;
  // recycling all has nothing to take.
  const bool none = grid_->GetListNum() == 0;
  if (auto* recycle = RequirePart<widgets::Button>(node(), "Btn_AdvResolve")) recycle->SetInteractable(!none);
  scene::Node* tip = RequirePart(node(), "ItemTip");
  SetShown(RequirePart(tip, "Text"), !none);
  SetShown(RequirePart(tip, "TextNone"), none);
  SetShown(RequirePart(tip, "Hint"), none);
  FillTip(RequirePart(tip, "Lines"));
}

void GearWin::FillTip(scene::Node* lines) {
  if (!lines) return;
  const std::vector<TipLine> tips = TipLines();
  size_t i = 0;
  for (const auto& line : lines->children()) {
    const bool shown = i < tips.size();
    SetShown(line.get(), shown);
    if (shown) {
      SetItemSprite(OptionalPart<widgets::Image>(line.get(), "Icon"), tips[i].icon);
      SetText(OptionalPart<widgets::Label>(line.get(), "Text"), tips[i].text);
    }
    ++i;
  }
}

// A null item is a valid outcome and means nothing is picked: the tip is shown, and the null still
// goes on to the panel so that it does not keep the previous item.
void GearWin::OnItemClicked(int32_t index, bool) {
  m_ItemInfo = grid_->GetItemInfo(index);
  // With nothing picked the attribute panel says what it will show.
  SetShown(RequirePart(node(), "ItemTip"), m_ItemInfo == nullptr);
  panel_->Refresh(m_ItemInfo, index, SlotIndex);
}

// Selects by id because the refill may have moved the item to another position. The slots are
// redrawn as well, since the change may have put the item into a slot or taken it out.
void GearWin::OnRefreshView(uint64_t id) {
  RefreshGridView(false);
  grid_->SelectItem(id);
  RefreshSlots();
}

// After recycling, the item's id can no longer be found in the grid, so the selection is restored
// by position instead.
void GearWin::OnRefreshViewByIndex(int32_t index) {
  RefreshGridView(false);
  grid_->SelectItemByIndex(index);
}

// The tap only asks. AdvResolve is handed to the message box as its callback, and the question and
// the recycling both come from the window of the kind.
void GearWin::OnAdvResolve() {
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::OK_Cancel, AdvAsk()),
                                        [this] { AdvResolve(); });
}

// The save comes before Leave, which announces the change and opens the next window, so the stored
// data already holds the edits made here.
void GearWin::BeforeClose() {
  UIBase::BeforeClose();
  GameApp::Archives().SaveGameData();
  Leave();
}

void GearWin::OnClose(bool shutdown, const std::any& user_data) {
  // The tests cover a window closed before OnInit built its grid. Grid and panel refer to nodes of
  // this window, so they are released before the base class finishes closing.
  if (grid_) grid_->Destroy();
  grid_.reset();
  panel_.reset();
  UIBase::OnClose(shutdown, user_data);
}

// --- device slots ---

namespace {

// The station's device cell as the window's cell: a tap on an unlocked slot selects it.
struct DeviceSlotCell : SlotCell {
  DeviceSlotCell(scene::Node* root, int32_t index) : item(root, index, UI_DeviceItem::kDeviceWindow) {}
  void Refresh() override { item.Refresh(); }
  void OnSelect(int32_t index) override { item.OnSelect(index); }
  UI_DeviceItem item;
};

}  // namespace

// Device and magic windows both look up their detail panel under the node name "DeviceInfo", so
// both layouts must use it.
SlotGearWin::SlotGearWin(const GearRules& rules, std::string_view asset)
    : GearWin(rules, asset, "DeviceInfo") {}
SlotGearWin::~SlotGearWin() = default;

void SlotGearWin::OnInit(const std::any& user_data) {
  GearWin::OnInit(user_data);
  // Set before the grid is filled, because a selection made below runs OnItemClicked, which hides
  // the tip again once an item is picked.
  SetShown(RequirePart(node(), "ItemTip"), true);
  RefreshGridView(true);
  const uint64_t held = rules_.slot(SlotIndex);
  if (held != 0)
    grid_->SelectItem(held);
  else
    grid_->SelectItemByIndex(0);
  for (int32_t i = 0; i < kSlots; ++i) {
    // Cells are made last, after the base has prepared the window, and each is told the selected
    // slot so that the right one is marked from the start.
    cells_[i] = MakeCell(i);
    cells_[i]->OnSelect(SlotIndex);
  }
}

// The cells are destroyed here and not in OnClose, ahead of the window's own listeners.
// RefreshSlots therefore has to test each cell.
void SlotGearWin::RemoveListener() {
  for (auto& cell : cells_) cell.reset();
  GearWin::RemoveListener();
}

void SlotGearWin::RefreshSlots() {
  for (auto& cell : cells_)
    if (cell) {
      cell->Refresh();
      // Passes the window's selected slot, not the cell's own index, so one call both marks the
      // chosen cell and unmarks the others.
      cell->OnSelect(SlotIndex);
    }
}

DeviceWin::DeviceWin() : SlotGearWin(DeviceRules(), kAsset) {}

std::unique_ptr<SlotCell> DeviceWin::MakeCell(int32_t i) {
  return std::make_unique<DeviceSlotCell>(RequirePart(node(), "DeviceItem" + std::to_string(i)), i);
}

// Closes the station window that Leave opens again, so the two take turns on screen.
void DeviceWin::OnOpen(const std::any& user_data) {
  SlotGearWin::OnOpen(user_data);
  UIExtension::CloseUI("SetStationWin");
}

// Each device kind with the main property it carries.
std::vector<TipLine> DeviceWin::TipLines() const {
  std::vector<TipLine> out;
  // The main property's index times 100 is its table row, so index 3 reads row 300. Kinds without
  // such a row are skipped, which can leave fewer than nine tips.
  for (int32_t id = 20001; id <= 20009; ++id)
    if (const auto* row =
            Tables().TbAdditivePropertyData().GetOrDefault(DeviceItemInfo::MainPropIndex(id) * 100))
      out.push_back({ItemRow(id).Icon, StringUtils::Replace(Unvalued(row->DescStr), "战舰", "基地")});
  return out;
}

// The dispatched index 0 returns through OnRefreshViewByIndex, which refills the grid without the
// recycled items and selects the first one left.
void DeviceWin::AdvResolve() {
  GameApp::Models().bag.AdvResolveDevice();
  EventMgr::Dispatch(EventDefine::UI_RefreshDeviceViewByIndex, 0);
}

void DeviceWin::Leave() {
  EventMgr::Dispatch(EventDefine::UI_ChangeStationDevice);
  UIExtension::OpenUI("SetStationWin");
}

// --- magic weapons ---

MagicWeaponWin::MagicWeaponWin() : SlotGearWin(MagicRules(), kAsset) {}

namespace {

// The weapon slot as the window's cell.
struct MagicSlotCell : SlotCell {
  MagicSlotCell(scene::Node* root, int32_t index) : item(root, index, 1) {}
  void Refresh() override { item.Refresh(); }
  void OnSelect(int32_t index) override { item.OnSelect(index); }
  UI_MagicItem item;
};

}  // namespace

std::unique_ptr<SlotCell> MagicWeaponWin::MakeCell(int32_t i) {
  return std::make_unique<MagicSlotCell>(RequirePart(node(), "MagicItem" + std::to_string(i)), i);
}

void MagicWeaponWin::OnOpen(const std::any& user_data) {
  SlotGearWin::OnOpen(user_data);
  UIExtension::CloseUI("EvolveWin");
}

// Each weapon with the skill it strengthens.
std::vector<TipLine> MagicWeaponWin::TipLines() const {
  std::vector<TipLine> out;
  // Driven by the weapon table, so a weapon added there gets a tip without a change here, as long
  // as the layout has a line for it.
  for (const auto& row : Tables().TbMagicWeaponData().DataList()) {
    const auto& weapon = ItemRow(row.Id);
    out.push_back({weapon.Icon, fmt::format("{}·强化{}", weapon.Name, ItemRow(row.AddSkillId).Name)});
  }
  return out;
}

// As with devices, the event sent after recycling makes this window refill its grid and select the
// first entry.
void MagicWeaponWin::AdvResolve() {
  GameApp::Models().bag.AdvResolveMagicWeapon();
  EventMgr::Dispatch(EventDefine::UI_RefreshMagicViewByIndex, 0);
}

void MagicWeaponWin::Leave() {
  EventMgr::Dispatch(EventDefine::UI_ChangeMagicItem);
  UIExtension::OpenUI("EvolveWin");
}

// Names its own card nodes, numbered 1 and 2, in place of the base dialog's defaults, which are
// numbered 0 and 1.
MagicWeaponReplaceDlg::MagicWeaponReplaceDlg()
    : GearReplaceDlg(kAsset, MagicRules(), "UI_MagicItem1", "UI_MagicItem2") {}

// --- equipment ---

EquipWin::EquipWin() : GearWin(EquipRules(), kAsset, "EquipmentInfo") {}

// Does not fill the grid. The tabs are switched off silently so that no handler runs yet, and the
// tab turned on in OnOpen then counts as a change and triggers the first fill.
void EquipWin::OnInit(const std::any& user_data) {
  GearWin::OnInit(user_data);
  SetShown(RequirePart(node(), "ItemTip"), false);
  for (int32_t i = 0; i < kSlots; ++i) {
    EquipToggles[i] = RequirePart<widgets::Toggle>(node(), "Toggle" + std::to_string(i));
    if (EquipToggles[i]) EquipToggles[i]->SetOnSilently(false);
  }
}

void EquipWin::AddListener() {
  GearWin::AddListener();
  for (int32_t i = 0; i < kSlots; ++i)
    if (EquipToggles[i])
      EquipToggles[i]->on_change.Connect(scope(), [this, i](bool on) {
        // Switching tabs also reports the old one going off; only the one coming on may set the
        // slot.
        if (!on) return;
        SoundExtension::PlayClick(GameApp::Sound());
        // Must precede SetViewByToggle, which reads SlotIndex for the tab node, the tips and the
        // held item.
        SlotIndex = i;
        SetViewByToggle();
      });
}

void EquipWin::OnOpen(const std::any& user_data) {
  GearWin::OnOpen(user_data);
  UIExtension::CloseUI("EvolveWin");
  // The range test matters because SlotIndex can come from the caller's data. With a slot outside
  // 0 to 5 no tab is turned on and the grid stays unfilled.
  if (SlotIndex >= 0 && SlotIndex < kSlots && EquipToggles[SlotIndex]) EquipToggles[SlotIndex]->SetOn(true);
}

void EquipWin::SetViewByToggle() {
  RefreshGridView(false);
  // The empty attribute panel shows the kind on its tab, faded, and names it for the bag without one.
  scene::Node* tab = RequirePart(node(), "Toggle" + std::to_string(SlotIndex));
  auto* icon = OptionalPart<widgets::Image>(tab, "Icon");
  if (auto* emblem = OptionalPart<widgets::Image>(RequirePart(node(), "ItemTip"), "Emblem"); emblem && icon)
    emblem->SetSprite(icon->sprite_name());
  auto* name = OptionalPart<widgets::Label>(tab, "Text (TMP)");
  if (auto* none = OptionalPart<widgets::Label>(RequirePart(node(), "ItemTip"), "TextNone"); none && name)
    SetText(none, fmt::format("还没有{}", name->text()));
  const uint64_t held = rules_.slot(SlotIndex);
  // Values 0 and 1 mean locked and empty and are not item ids, so the first item of the bag is
  // selected instead; from 2 up the value is the id of the worn piece.
  if (held < 2)
    grid_->SelectItemByIndex(0);
  else
    grid_->SelectItem(held);
}

// The main properties a piece of the tab's kind rolls from, each with the skill it raises.
std::vector<TipLine> EquipWin::TipLines() const {
  std::vector<TipLine> out;
  // Each tab's kind starts 1000 ids after the previous one: tab 0 gives 30001, tab 2 gives 32001.
  // This first piece stands for the whole kind.
  const int32_t first = 30001 + 1000 * SlotIndex;
  const auto* kind = Tables().TbEquipmentData().GetOrDefault(first);
  if (!kind) return out;
  // A positive Param0 is the id of the skill whose icon is shown; otherwise the icon of the kind's
  // first piece is used. Ids without a property row are skipped.
  for (int32_t id : kind->RandomMainProp)
    if (const auto* row = Tables().TbEquipPropertyData().GetOrDefault(id))
      out.push_back({ItemRow(row->Param0 > 0 ? row->Param0 : first).Icon, Unvalued(row->DescStr)});
  return out;
}

void EquipWin::AdvResolve() {
  // Only the kind on show, and only once the player has looked at one of them.
  if (!m_ItemInfo) return;
  // The type is taken from the item last picked, so pieces of the other tabs are left alone.
  GameApp::Models().bag.AdvResolveEquip(m_ItemInfo->m_ItemData().Type);
  EventMgr::Dispatch(EventDefine::UI_RefreshEquipViewByIndex, 0);
}

void EquipWin::Leave() {
  EventMgr::Dispatch(EventDefine::UI_ChangeEquip);
  UIExtension::OpenUI("EvolveWin");
}

// Passes no card names, so the layout must have the base dialog's default nodes; the equipment
// dialog below relies on the same ones.
DeviceReplaceDlg::DeviceReplaceDlg() : GearReplaceDlg(kAsset, DeviceRules()) {}

EquipReplaceDlg::EquipReplaceDlg() : GearReplaceDlg(kAsset, EquipRules()) {}

}  // namespace kestrune
