/*
 * Keeps three things in step while turrets and ships are placed: the archive data, the cells on
 * screen and the lists of free items. A cell is addressed by an int3: x 0 is the station, 1 a deck
 * site by row and column, 2 a ship slot in y, 3 turret site z on the ship in slot y. A tap goes to
 * OnItemClick, which stores the address in SelIndex and swaps the side panel; a list row's replace
 * event then reaches OnItemReplace, which places by SelIndex. RefreshUI has to build the cells and
 * lists before either path can run, and Destroy releases them.
 */
#include "ui/loadout/station_win.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "core/utils/string_utils.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/common/zhenfa_item.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/nodes.h"
#include "ui/loadout/cost_text.h"
#include "ui/loadout/opening_chapters.h"
#include "ui/loadout/rocket_rule.h"

namespace kestrune {
namespace {

constexpr float kSiteStep = 122, kFirstColumn = -425, kShipColumnX = 390, kShipRowY = 320, kFirstShipY = 724;
// What a site or slot holds in place of an item id: 0 is closed, or covered by the Rocket on its
// left, 1 is open and empty. Anything above 1 is the id of the item in it.
constexpr uint64_t kLocked = 0, kOpen = 1;

StationModel& Model() { return GameApp::Models().station; }
BagModel& Bag() { return GameApp::Models().bag; }
// A reference into the archive document itself, so a write through it is what the next Save
// stores.
GArch::ArchStation& ArchStation() { return *hub::Doc().mutable_mstation(); }

void Save() {
  if (GameApp::Installed().archives) GameApp::Archives().SaveGameData();
}

void RemoveChildren(scene::Node* root) {
  if (!root) return;
  // Walks a copy of the child list, because destroying a child can change the list of its parent.
  // The copied pointers also keep each node alive until its turn is over.
  for (auto& child : std::vector<std::shared_ptr<scene::Node>>(root->children())) child->DestroyNow();
}

std::string TrimmedPercent(float value) {
  // The integer part of value × 1000, in tenths: 0.0125 reads "1.2".
  const auto tenths = static_cast<int64_t>(value * 1000);
  std::string text = fmt::format("{}", static_cast<double>(tenths) / 10.0);
  return text + "%";
}

}  // namespace

// --- the information panel ---

UI_StationInfo::UI_StationInfo(scene::Node* trans) : transform_(trans) {
  Init();
  AddListener();
}

// Defined here because the header only forward-declares UI_ZhenfaItem, and unique_ptr needs the
// complete type to delete it. The window may have called Destroy before; the second pass then
// finds the cell pointers already empty.
UI_StationInfo::~UI_StationInfo() { Destroy(); }

// Looks up all labels and roots first, since ResetZhenfa and Refresh at the end write to them. The
// device cells need nodes named DeviceItem0 to DeviceItem5, one for each entry of m_DevItem.
void UI_StationInfo::Init() {
  scene::Node* root = transform_.get();
  TextPower = RequirePart<widgets::Label>(root, "TextPower");
  TextLevel = RequirePart<widgets::Label>(root, "TextLevel");
  TextAttack = RequirePart<widgets::Label>(root, "TextAttack");
  TextDefense = RequirePart<widgets::Label>(root, "TextDefense");
  TextShield = RequirePart<widgets::Label>(root, "TextShield");
  TextEnergy = RequirePart<widgets::Label>(root, "TextEnergy");
  TextMetal = RequirePart<widgets::Label>(root, "TextMetal");
  for (int32_t i = 0; i < static_cast<int32_t>(m_DevItem.size()); ++i)
    m_DevItem[static_cast<size_t>(i)] = std::make_unique<UI_DeviceItem>(
        RequirePart(root, "DeviceItem" + std::to_string(i)), i, UI_DeviceItem::kStationPanel);
  ZhenFaRoot = RequirePart(root, "ZhenfaRoot");
  ZhenfaNone = RequirePart(root, "ZhenfaNone");
  ResetZhenfa();
  Refresh();
}

void UI_StationInfo::AddListener() {
  OnClick("Btn_Upgrade", [this] { OnBtnUpgrade(); });
  OnClick("Btn_Prop", [this] { OnProp(); });
  Listen(EventDefine::UI_ResRefresh, &UI_StationInfo::Refresh);
}

void UI_StationInfo::Show(bool bshow) {
  SetShown(transform_.get(), bshow);
  // The formation is rebuilt at every showing, so one changed while the panel was hidden appears.
  // The labels are not rewritten here; that is left to Refresh.
  if (bshow) ResetZhenfa();
}

void UI_StationInfo::Refresh() {
  StationModel& station = Model();
  const auto& res = Bag().BasicRes();
  SetText(TextPower, ToolsUtils::AmountText(static_cast<int64_t>(station.m_StationPower)));
  SetText(TextLevel, std::to_string(station.GetLv()));
  SetText(TextAttack, station.m_Attack.ToString());
  SetText(TextDefense, station.m_Defense.ToString());
  SetText(TextShield, station.m_Shield.ToString());
  // ResNum0 is paired with energy and ResNum1 with metal, the same pairs OnBtnUpgrade tests, so
  // the costs shown and the check agree.
  WriteCost(TextEnergy, station.StationData().ResNum0, res.menergy());
  WriteCost(TextMetal, station.StationData().ResNum1, res.mmetal());
}

void UI_StationInfo::OnBtnUpgrade() {
  SoundExtension::PlayClick(GameApp::Sound());
  StationModel& station = Model();
  // The station must be strictly below the role's level: with both at 10 the upgrade is refused,
  // with the role at 11 the station may go from 10 to 11.
  if (station.GetLv() >= GameApp::Models().role.ArchRole().level()) {
    MessageBox::Instance().ShowTip("基地等级不能大于人物的等级！");
    return;
  }
  const auto& res = Bag().BasicRes();
  if (res.menergy() < station.StationData().ResNum0 || res.mmetal() < station.StationData().ResNum1) {
    MessageBox::Instance().ShowTip("升级所需资源不足！");
    EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
    return;
  }
  // The task event carries a step of 1, while the achievement event below carries the level
  // reached and so has to follow Upgrade. UI_PowerChange also comes after it, because the window
  // answers by reading the total power again.
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::UpgradeStation, 1);
  station.Upgrade();
  Refresh();
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeStation, station.GetLv());
}

void UI_StationInfo::OnProp() {
  // The panel makes room for the bonus popup, which the window opens on this event.
  // OnBtnAdditionProp does the reverse and brings the panel back.
  Show(false);
  EventMgr::Dispatch(EventDefine::UI_ShowStationAdditionProp);
}

// Clears the old cell before deciding anything, so a formation that was removed leaves no picture
// behind. Only entry 0 of ZhenfaItem is filled; it stays empty when there is no formation or the
// prefab gives no cell, and HasZhenfa then reports false.
void UI_StationInfo::ResetZhenfa() {
  RemoveChildren(ZhenFaRoot);
  if (ZhenfaItem[0]) ZhenfaItem[0].reset();
  // Without a formation the ring would be an empty circle: a word says what goes there.
  const bool has_formation = Model().ZhenFa().has_value();
  SetShown(ZhenFaRoot, has_formation);
  SetShown(ZhenfaNone, !has_formation);
  if (!Model().ZhenFa() || !ZhenFaRoot) return;
  scene::Node* cell = hub::Instantiate(GameDef::ZhenFaItemPrefab, ZhenFaRoot);
  if (!cell) return;
  cell->scale = glm::vec3(0.8f, 0.8f, 1);
  PlaceCell(cell, {0, -3});
  cell->scale = glm::vec3(0.8f, 0.8f, 1);
  ZhenfaItem[0] = std::make_unique<UI_ZhenfaItem>(cell, GameDef::m_MaxMagicZhenFaNum);
}

void UI_StationInfo::Destroy() {
  EndScope();
  for (auto& cell : m_DevItem)
    if (cell) {
      cell->RemoveListener();
      cell.reset();
    }
  for (auto& z : ZhenfaItem) z.reset();
}

// --- the window ---

SetStationWin::SetStationWin() : UIBase(kAsset, eUIGroup::Wnd2) {}

SetStationWin::~SetStationWin() = default;

void SetStationWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  SelIndex = {};
  TextAllPower = RequirePart<widgets::Label>(root, "TextAllPower");
  SetText(RequirePart<widgets::Label>(root, "TextLvId"),
          std::to_string(GameApp::Models().mainPlayer.GetCurLevelId()));
  Btn_Station = RequirePart(root, "Btn_Station");
  EmptyHint = FindDeepTransform(root, "TextEmpty");
  AdditionProp = RequirePart(root, "AdditionProp");
  SetShown(AdditionProp, false);
  PropRoot = RequirePart(root, "PropRoot");
  // Saving and reloading by hand are tools of development, not of the game.
  SetShown(FindDeepTransform(root, "Btn_Save"), false);
  SetShown(FindDeepTransform(root, "Btn_Load"), false);
  RefreshUI();
  hub::CheckExecute("SetStationWin");
}

// Builds everything that depends on the archive; it runs at opening and again after a reload.
// StationItem comes before InitStation, which hangs the turret cells under its node. The lists get
// no click callback, as their rows report through the replace event. Setting built_ arms Destroy.
void SetStationWin::RefreshUI() {
  scene::Node* root = node();
  OnPowerChange();
  StationItem.Init(RequirePart(root, "Station"), {0, 0, 0}, true, [this](int3 l) { OnItemClick(l); });
  TileText = RequirePart<widgets::Label>(root, "TileText");
  StationInfo = std::make_unique<UI_StationInfo>(RequirePart(root, "StationInfo"));
  InitStation();
  InitSpaceShip();
  TurretListView =
      std::make_unique<UI_StationListView>(RequirePart<widgets::RecyclingGrid>(root, "TurretScrollView"));
  TurretListView->SetData(static_cast<int32_t>(eItemType::Turret), {}, true);
  SpaceShipListView =
      std::make_unique<UI_StationListView>(RequirePart<widgets::RecyclingGrid>(root, "SpaceShipScrollView"));
  SpaceShipListView->SetData(static_cast<int32_t>(eItemType::SpaceShip), {}, true);
  built_ = true;
  StationItem.SetItemSelected(true);
  OnItemClick({0, 0, 0});
  if (AdditionProp) AdditionProp->SetAsLastSibling();
}

// Creates the cells row by row, then makes a second pass over the rows, because whether a row is
// closed is known only when all its sites have their ids.
void SetStationWin::InitStation() {
  scene::Node* deck = StationItem.m_transform();
  for (int32_t i = 0; i < GameDef::m_MaxTurretRow; ++i)
    for (int32_t j = 0; j < GameDef::m_MaxTurretColumn; ++j) {
      scene::Node* cell = NewCell(GameDef::TurretItemPrefab, deck);
      if (cell) cell->SetName(fmt::format("Site_{}_{}", i, j));
      UI_StationTurret_Item& site = Turret(i, j);
      site.Init(cell, {1, i, j}, true, [this](int3 l) { OnItemClick(l); });
      // Column 0 is at x -425 and column 7 at -425 + 7 × 122 = 429. Rows run downwards: row 0 at y
      // 122, row 1 at 0, row 2 at -122.
      PlaceCell(cell, {kFirstColumn + kSiteStep * static_cast<float>(j),
                       kSiteStep - kSiteStep * static_cast<float>(i)});
      site.SetItemData(Model().GetStationTurretID(i, j));
    }
  // A row closed as a whole shows one padlock and the chapter that opens it, in gold for the
  // row that opens next, as the ship slots do.
  bool closed_above = false;
  for (int32_t i = 0; i < GameDef::m_MaxTurretRow; ++i) {
    // A row counts as closed only if every site in it reads 0. A site covered by a Rocket reads 0
    // too, but the Rocket's own site holds an item id, so that row stays open.
    bool closed = true;
    for (int32_t j = 0; j < GameDef::m_MaxTurretColumn; ++j)
      closed = closed && Turret(i, j).GetItemID() == kLocked;
    // Row 0 has no padlock to look for. For the other rows the padlock is shown or hidden either
    // way, so a row that has opened loses it on a rebuild.
    scene::Node* pill = i > 0 ? FindDeepTransform(deck, fmt::format("RowLock{}", i)) : nullptr;
    SetShown(pill, closed);
    if (!closed) continue;
    for (int32_t j = 0; j < GameDef::m_MaxTurretColumn; ++j) Turret(i, j).ShowInClosedRow(closed_above);
    if (pill) {
      // The site cells were added to the deck after the padlock, so it has to move to the end to
      // be drawn over them.
      pill->SetAsLastSibling();
      auto* text = RequirePart<widgets::Label>(pill, "Text");
      SetText(text, OpensInChapterText(GameApp::Config().Tables(), kSiteRowHandlers[static_cast<size_t>(i)]));
      if (text) text->color = closed_above ? kLockLaterText : kLockNextText;
    }
    closed_above = true;
  }
}

void SetStationWin::InitSpaceShip() {
  const auto& slots = ArchStation().m_spaceships();
  scene::Node* field = RequirePart(node(), "Field");
  // The rows spread with the field, as the deck and the middle column do on a taller screen.
  const float rise = std::max(1.f, widgets::FrameOf(*field).box.Size().y / widgets::kCanvasSize.y);
  for (int32_t i = 0; i < GameDef::m_MaxShipNum; ++i) {
    scene::Node* cell = NewCell(GameDef::SpaceShipItemPrefab, field);
    if (cell) cell->SetName(fmt::format("SpaceShipSite_{}", i));
    UI_StationSpaceShip_Item& slot = SpaceShip(i);
    slot.Init(cell, {2, i, 0}, true, [this](int3 l) { OnItemClick(l); });
    // Column 0 gives (0 - 0.5) × 2 × 390 = -390 and column 1 gives 390. The integer division picks
    // the row: row 1 is at 320 + 724 = 1044, or 1305 on a field 1.25 times the canvas height.
    PlaceCell(cell, {(static_cast<float>(i % GameDef::m_MaxShipColumn) - 0.5f) * 2 * kShipColumnX,
                     (static_cast<float>(i / GameDef::m_MaxShipColumn) * kShipRowY + kFirstShipY) * rise});
    // The archive may list fewer slots than the window draws; those past its end are shown closed.
    slot.SetItemData(i < slots.size() ? slots.Get(i) : kLocked);
  }
  // Only the slots that open next speak up; the later ones stay quiet.
  int32_t next = -1;
  // Stops at the lowest closed slot and keeps its row. With no closed slot next stays -1, and the
  // loop below has nothing to mark.
  for (int32_t i = 0; i < GameDef::m_MaxShipNum && next < 0; ++i)
    if (SpaceShip(i).GetItemID() == kLocked) next = i / GameDef::m_MaxShipColumn;
  for (int32_t i = 0; i < GameDef::m_MaxShipNum; ++i)
    if (SpaceShip(i).GetItemID() == kLocked) SpaceShip(i).ShowLockedAs(i / GameDef::m_MaxShipColumn == next);
}

void SetStationWin::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_Back", [this] { OnBtnClose(); });
  OnClick("Btn_Station", [this] { OnBtnStation(); });
  if (AdditionProp)
    if (auto* button = AdditionProp->Get<widgets::Button>())
      OnClick(*button, [this] { OnBtnAdditionProp(); });
  Listen(EventDefine::UI_StationItemReplace, &SetStationWin::OnItemReplace);
  Listen(EventDefine::UI_PowerChange, &SetStationWin::OnPowerChange);
  Listen(EventDefine::UI_ShowStationAdditionProp, &SetStationWin::OnShowProp);
}

// The first tap on a cell selects it, the next one on the same cell empties it; the station, x 0,
// has nothing to take out. SelTurret must run before SetTitleInfo, whose empty hint looks at
// SelIndex to choose the list.
void SetStationWin::OnItemClick(int3 location) {
  SoundExtension::PlayClick(GameApp::Sound());
  if (location != SelIndex) {
    SelTurret(location);
    SetTitleInfo(location);
  } else if (location.x >= 1) {
    UnloadItem(location);
  }
}

void SetStationWin::SelTurret(int3 location) {
  if (location == SelIndex) return;
  if (Station_ItemBase* previous = GetItem(SelIndex)) previous->SetItemSelected(false);
  SelIndex = location;
}

// Turns an address into its cell, or null when it is out of range, so callers have to test the
// result. For example {3, 2, 1} is site 1 on the ship in slot 2.
Station_ItemBase* SetStationWin::GetItem(int3 l) {
  switch (l.x) {
    case 0:
      return &StationItem;
    case 1:
      return l.y >= 0 && l.y < 3 && l.z >= 0 && l.z < 8 ? &Turret(l.y, l.z) : nullptr;
    case 2:
      return l.y >= 0 && l.y < 8 ? &SpaceShip(l.y) : nullptr;
    case 3:
      return l.y >= 0 && l.y < 8 ? SpaceShip(l.y).GetTurret(l.z) : nullptr;
    default:
      return nullptr;
  }
}

void SetStationWin::ShowEmptyHint() {
  const UI_StationListView* list = SelIndex.x == 2 ? SpaceShipListView.get() : TurretListView.get();
  SetShown(EmptyHint, SelIndex.x >= 1 && list && list->Items().empty());
}

// Hides all three side panels first and then shows one, so two can't overlap. Deck sites and ship
// sites share the turret list, as both take turrets from the same stock.
void SetStationWin::SetTitleInfo(int3 location) {
  if (StationInfo) StationInfo->Show(false);
  if (TurretListView) TurretListView->Show(false);
  if (SpaceShipListView) SpaceShipListView->Show(false);
  SetShown(Btn_Station, true);
  switch (location.x) {
    case 0:
      SetText(TileText, "防御基地");
      if (StationInfo) StationInfo->Show(true);
      SetShown(Btn_Station, false);
      break;
    case 1:
    case 3:
      SetText(TileText, "我的炮台");
      if (TurretListView) TurretListView->Show(true);
      break;
    case 2:
      SetText(TileText, "我的战舰");
      if (SpaceShipListView) SpaceShipListView->Show(true);
      break;
    default:
      break;
  }
  ShowEmptyHint();
}

// --- placing ---

void SetStationWin::SetSite(int32_t row, int32_t column, uint64_t id) {
  Model().SetStationTurretID(row, column, id);
  Turret(row, column).SetItemData(id);
}

void SetStationWin::SetShipSlot(int32_t slot, uint64_t id) {
  auto& slots = *ArchStation().mutable_m_spaceships();
  // The archive's slot list is never lengthened here; an index past its end leaves the document as
  // it was.
  if (slot < slots.size()) slots.Set(slot, id);
  SpaceShip(slot).SetItemData(id);
}

void SetStationWin::SetShipSite(int32_t slot, int32_t site, uint64_t id) {
  // A ship's sites are stored in the ship's own archive item, not in the station's, so the turrets
  // travel with the ship when it changes slots.
  if (auto ship = SpaceShip(slot).GetItemData()) {
    auto& sites = *ship->m_ArchSpaceShipItem().mutable_mturrets();
    if (site < sites.size()) sites.Set(site, id);
  }
  SpaceShip(slot).SetTurretItem(site, id);
}

// Takes the column of the neighbour, not of the Rocket: for a Rocket in column 3 the caller passes
// 4. On success the neighbour is closed at once, so this is more than a test; on refusal nothing
// changes. Past column 7 there is no cell to read, and 2, neither closed nor open, goes to the
// rule instead.
bool SetStationWin::CheckAndLock(int32_t row, int32_t column) {
  const uint64_t neighbour = column >= 0 && column < 8 ? Turret(row, column).GetItemID() : 2;
  if (!StationRocketFits(column, neighbour)) return false;
  SetSite(row, column, kLocked);
  return true;
}

// Unlike CheckAndLock, site is the Rocket's own position and the site closed is site + 1. The ship
// is the one in the selected slot.
bool SetStationWin::SpaceShipCheckAndLock(int32_t /*y*/, int32_t site) {
  UI_StationSpaceShip_Item& slot = SpaceShip(SelIndex.y);
  auto ship = slot.GetItemData();
  if (!ship) return false;
  UI_StationTurret_Item* right = slot.GetTurret(site + 1);
  if (!ShipRocketFits(ship->m_MaxTurretNum, site, right ? right->GetItemID() : 2)) return false;
  SetShipSite(SelIndex.y, site + 1, kLocked);
  return true;
}

// index is the item's row in the free list, passed on so that the list can drop it; where the item
// goes depends on SelIndex alone.
void SetStationWin::OnItemReplace(int32_t index, std::shared_ptr<ItemInfoBase> item) {
  if (!item) return;
  switch (SelIndex.x) {
    case 1:
      PlaceOnStation(index, item);
      break;
    case 2:
      PlaceShip(index, item);
      break;
    case 3:
      PlaceOnShip(index, item);
      break;
    default:
      return;
  }
  ShowEmptyHint();
}

void SetStationWin::PlaceOnStation(int32_t index, const std::shared_ptr<ItemInfoBase>& item) {
  const auto [x, y, z] = SelIndex;
  // The old turret is fetched before SetSite overwrites its id, and the Rocket check comes before
  // any state is written, so a refused placement leaves both turrets and the list untouched.
  auto old = Bag().GetTurret(Turret(y, z).GetItemID());
  // A Rocket replacing a Rocket finds its neighbour taken (0), which passes again.
  if (IsRocket(item.get()) && !CheckAndLock(y, z + 1)) {
    MessageBox::Instance().ShowTip(std::string(kRocketTip));
    return;
  }
  if (old) {
    old->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
    // A freed turret gets the same location as one in row 0, column 0, so the location alone
    // doesn't tell whether it is mounted; the item state does.
    old->SetLocation(0, 0, 0);
    old->Refresh();
    // A Rocket giving way to another kind of turret releases the site it covered. If a Rocket
    // follows a Rocket, the neighbour stays closed for the new one.
    if (IsRocket(old.get()) && !IsRocket(item.get()) && z + 1 < 8) SetSite(y, z + 1, kOpen);
  }
  TurretListView->ChangeItemState(index, old, eItemState::Using, true);
  item->SetLocation(0, y, z);
  item->Refresh();
  SetSite(y, z, item->ID());
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

void SetStationWin::PlaceShip(int32_t index, const std::shared_ptr<ItemInfoBase>& item) {
  const int32_t y = SelIndex.y;
  auto ship = std::dynamic_pointer_cast<SpaceShipItemInfo>(item);
  if (!ship) return;
  auto old = Bag().GetSpaceShip(SpaceShip(y).GetItemID());
  if (old) {
    old->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
    old->Refresh();
  }
  SpaceShipListView->ChangeItemState(index, old, eItemState::Using, true);
  // The first coordinate is the slot plus one, because 0 stands for the station: the ship in slot
  // 0 has location 1.
  ship->SetLocation(y + 1, 0, 0);
  const auto& arch = ship->m_ArchSpaceShipItem();
  // The ship brings its turrets along, so each is marked as in use and told its new place. Ids 0
  // and 1 are closed and open sites and are skipped. Site 3 becomes row 3 / 2 = 1, column 3 % 2 =
  // 1; the original turrets below use row 2.
  for (int32_t k = 0; k < GameDef::m_MaxShipTurretNum && k < arch.mturrets_size(); ++k)
    if (arch.mturrets(k) > 1)
      if (auto turret = Bag().GetTurret(arch.mturrets(k))) {
        turret->SetLocation(y + 1, k / 2, k % 2);
        turret->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
        turret->Refresh();
      }
  for (int32_t k = 0; k < 4 && k < arch.moriginalturrets_size(); ++k)
    if (auto turret = Bag().GetTurret(arch.moriginalturrets(k))) {
      turret->SetLocation(y + 1, 2, k);
      turret->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
      turret->Refresh();
    }
  SetShipSlot(y, ship->ID());
  EventMgr::Dispatch(EventDefine::UI_ChangeSpaceShip);
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

void SetStationWin::PlaceOnShip(int32_t index, const std::shared_ptr<ItemInfoBase>& item) {
  const auto [x, y, z] = SelIndex;
  UI_StationSpaceShip_Item& slot = SpaceShip(y);
  auto ship = slot.GetItemData();
  UI_StationTurret_Item* site = slot.GetTurret(z);
  if (!ship || !site) return;
  auto old = Bag().GetTurret(site->GetItemID());
  UI_StationTurret_Item* right = slot.GetTurret(z + 1);
  if (IsRocket(item.get()) && !SpaceShipCheckAndLock(y, z)) {
    MessageBox::Instance().ShowTip(std::string(kRocketTip));
    return;
  }
  if (old) {
    old->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
    old->Refresh();
    if (IsRocket(old.get()) && !IsRocket(item.get()) && right) SetShipSite(y, z + 1, kOpen);
  }
  item->SetLocation(y + 1, z / 2, z % 2);
  TurretListView->ChangeItemState(index, old, eItemState::Using, true);
  SetShipSite(y, z, item->ID());
  // Follows SetShipSite so that the ship is refreshed with the new turret id already in its
  // archive item.
  ship->Refresh();
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

// Each branch reads the item before its id is overwritten with open, then hands it to
// ChangeItemState with -1: no row leaves the list and the removed item joins it. A removed Rocket
// also opens the site on its right.
void SetStationWin::UnloadItem(int3 location) {
  const auto [x, y, z] = location;
  if (x == 1) {
    auto turret = Bag().GetTurret(Turret(y, z).GetItemID());
    if (turret) {
      turret->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
      turret->Refresh();
      if (IsRocket(turret.get()) && z + 1 < 8) SetSite(y, z + 1, kOpen);
    }
    TurretListView->ChangeItemState(-1, turret, eItemState::Normal, true);
    SetSite(y, z, kOpen);
  } else if (x == 2) {
    auto ship = Bag().GetSpaceShip(SpaceShip(y).GetItemID());
    if (ship) {
      ship->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
      ship->Refresh();
    }
    SpaceShipListView->ChangeItemState(-1, ship, eItemState::Normal, true);
    SetShipSlot(y, kOpen);
    EventMgr::Dispatch(EventDefine::UI_ChangeSpaceShip);
  } else if (x == 3) {
    UI_StationSpaceShip_Item& slot = SpaceShip(y);
    auto ship = slot.GetItemData();
    UI_StationTurret_Item* site = slot.GetTurret(z);
    if (!ship || !site) return;
    auto turret = Bag().GetTurret(site->GetItemID());
    if (turret) {
      turret->DetachSpaceShip();
      if (IsRocket(turret.get()) && slot.GetTurret(z + 1)) SetShipSite(y, z + 1, kOpen);
    }
    TurretListView->ChangeItemState(-1, turret, eItemState::Normal, true);
    SetShipSite(y, z, kOpen);
    ship->Refresh();
  }
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
  ShowEmptyHint();
}

// --- the rest ---

void SetStationWin::OnBtnStation() {
  // SelTurret only clears the mark of the previous cell, so the station's own mark is set here.
  StationItem.SetItemSelected(true);
  OnItemClick({0, 0, 0});
}

void SetStationWin::OnBtnAdditionProp() {
  if (StationInfo) StationInfo->Show(true);
  SetShown(AdditionProp, false);
}

void SetStationWin::OnShowProp() { scope().Run(ShowProp()); }

// Opens the popup at once and fills it when the line template has loaded. If loading fails the
// error is logged and the popup stays open without lines.
Task<> SetStationWin::ShowProp() {
  RemoveChildren(PropRoot);
  SetShown(AdditionProp, true);
  std::shared_ptr<const scene::Template> line;
  try {
    line = co_await GameApp::Resource().Load<scene::Template>(kAddPropText);
  } catch (const std::exception& e) {
    log::Error("device bonus line '{}': {}", kAddPropText, e.what());
    co_return;
  }
  if (!line || !PropRoot) co_return;
  const auto& props = Model().AdditionProps();
  int32_t n = 0;
  for (const auto& prop : props) {
    // Bonuses of zero are left out and not counted, so the numbering has no gaps.
    if (prop.y() == 0) continue;
    // The table key is the property number times 100: property 3 reads row 300. The row's text
    // speaks of warships, so that word is replaced by the one for the base after the value is
    // filled in.
    const auto* row = GameApp::Config().Tables().TbAdditivePropertyData().GetOrDefault(
        static_cast<int32_t>(prop.x() * 100));
    const std::string text = StringUtils::Replace(
        StringUtils::Replace(row ? row->DescStr : std::string(), "{val}", TrimmedPercent(prop.y())), "战舰",
        "基地");
    scene::Node* cell = PropRoot->AddChild(line->Instantiate());
    PlaceCell(cell, {20, -380 - 50 * static_cast<float>(n)});
    SetText(cell->Get<widgets::Label>(), fmt::format("{}.{}", n + 1, text));
    ++n;
  }
  // n, the number of lines written, decides both the hint and the height: up to 6 lines keep 560,
  // 7 give 260 + 350 = 610, and from 21 on the height stays at 1300.
  SetShown(FindDeepTransform(AdditionProp, "TextNoDevice"), n == 0);
  // The panel is as tall as its lines ask: a short one says there are none.
  if (auto* panel = FindDeepTransform(AdditionProp, "Panel"))
    if (auto* rect = panel->Get<widgets::Rect>())
      rect->size.y = std::clamp(260.f + 50.f * static_cast<float>(n), 560.f, 1300.f);
}

std::vector<std::string> SetStationWin::PropLines() const {
  std::vector<std::string> out;
  if (PropRoot)
    for (const auto& child : PropRoot->children())
      if (auto* label = child->Get<widgets::Label>()) out.emplace_back(label->text());
  return out;
}

void SetStationWin::OnPowerChange() {
  SetText(TextAllPower, ToolsUtils::AmountText(static_cast<int64_t>(Model().GetAllPower())));
}

// The models are set up from the loaded document before the cells are rebuilt from them. Destroy
// leaves SelIndex alone, so if another cell was selected, the station click in RefreshUI moves the
// selection back.
void SetStationWin::OnBtnLoad() {
  GameApp::Archives().LoadGameData();
  GameApp::Models().Init(hub::Doc());
  Destroy();
  RefreshUI();
  Save();
}

void SetStationWin::OnBtnSave() { Save(); }

void SetStationWin::OnBtnClose() {
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
}

void SetStationWin::BeforeClose() {
  UIBase::BeforeClose();
  Save();
}

void SetStationWin::OnClose(bool shutdown, const std::any& user_data) {
  Destroy();
  UIBase::OnClose(shutdown, user_data);
}

void SetStationWin::Destroy() {
  // Runs once per build: closing a window that was never built, or was already torn down, does
  // nothing. The panel and list objects stay allocated until RefreshUI replaces them or the window
  // is deleted.
  if (!built_) return;
  built_ = false;
  for (auto& row : m_Turrets)
    for (auto& site : row) site.Destroy();
  for (auto& slot : m_SpaceShips) slot.Destroy();
  if (StationInfo) StationInfo->Destroy();
  if (TurretListView) TurretListView->Destroy();
  if (SpaceShipListView) SpaceShipListView->Destroy();
  RemoveChildren(PropRoot);
}

}  // namespace kestrune
