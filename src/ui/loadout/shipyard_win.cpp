/*
 * Runs the shipyard window, where one of four sections is visible at a time and the ship panel
 * stays the source of the current ship and slot. Taps arrive as events: a slot tap opens the
 * turret grid, a turret tap mounts into the selected slot, and a second slot tap unmounts. Each
 * mounting change updates turret, slot and grid first, then refreshes the ship and announces the
 * new power. A refit runs in two steps, with the chosen ship held in TempSpaceship until the
 * player confirms.
 */
#include "ui/loadout/shipyard_win.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/host/log.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/loadout/rocket_rule.h"

namespace kestrune {
namespace {

BagModel& Bag() { return GameApp::Models().bag; }
// Values a slot holds in place of a turret id: 1 leaves it open for mounting, 0 marks it as taken
// by the rocket in the slot to its left.
constexpr int32_t kOpen = 1, kTaken = 0;

}  // namespace

SetShipyardWin::SetShipyardWin() : UIBase(kAsset, eUIGroup::Wnd2) {}

SetShipyardWin::~SetShipyardWin() = default;

void SetShipyardWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  TempSpaceship = nullptr;
  Btn_TurretBack = RequirePart(root, "Btn_TurretBack");
  Btn_MatTurretBack = RequirePart(root, "Btn_MatTurretBack");
  // The turret grid's section comes before the panel, so the search finds it first.
  SpaceShipRoot = RequirePart(root, "SpaceShipRoot");
  TurretRoot = RequirePart(root, "TurretRoot");
  MaterialsRoot = RequirePart(root, "MaterialsRoot");
  SpaceShipRefitRoot = RequirePart(root, "SpaceShipRefitRoot");
  mLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "ShipScrollView");
  mTurretLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "TurretScrollView");
  mMatLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "MatScrollView");
  mRefitLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "ShipRefitScrollView");
  SpaceShipInfo_ = std::make_unique<UI_SpaceShipInfo>(RequirePart(root, "SpaceShipInfo"));
  ItemGridView.SetEmptyCard(RequirePart(SpaceShipRoot, "ShipEmpty"));
  TurretGridView.SetEmptyCard(RequirePart(TurretRoot, "TurretEmpty"));
  RefitGridView.SetEmptyCard(RequirePart(SpaceShipRefitRoot, "SpaceShipRefitTip"));
  ShowSection(SpaceShipRoot, false, false);
  RefreshGridView();
  TurretGridView.SetData(
      mTurretLoopGridView, eItemType::Turret, "ItemPrefab2", [this](int32_t i, bool) { OnTurretClicked(i); },
      true, false, -1);
  FillMaterials();
}

void SetShipyardWin::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_Back", [this] {
    SoundExtension::PlayClick(GameApp::Sound());
    DoClose();
  });
  OnClick("Btn_TurretBack", [this] { OnBtn_TurretBack(); });
  OnClick("Btn_MatTurretBack", [this] { OnBtn_MatTurretBack(); });
  OnClick("Btn_OneCompound", [this] { OnBtn_OneCompound(); });
  Listen(EventDefine::UI_SpaceShipRefit, &SetShipyardWin::OnRefitClicked);
  Listen(EventDefine::UI_AttachTurretClick, &SetShipyardWin::OnAttachTurretClicked);
  Listen(EventDefine::UI_AttachTurretDoubleClick, &SetShipyardWin::OnAttachTurretDoubleClicked);
  Listen(EventDefine::UI_RefreshTurretView, &SetShipyardWin::onRefreshShipView);
  Listen(EventDefine::UI_RefreshTurretViewByIndex, &SetShipyardWin::onRefreshShipViewByIndex);
  Listen(EventDefine::UI_ShipPropertyClick, &SetShipyardWin::OnShipPropertyClick);
  Listen(EventDefine::UI_RefreshMaterialView, &SetShipyardWin::onRefreshMaterialView);
}

void SetShipyardWin::BeforeClose() {
  UIBase::BeforeClose();
  // The save comes before the two events, and is skipped when no archives are installed.
  if (GameApp::Installed().archives) GameApp::Archives().SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_ChangeSpaceShip);
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

void SetShipyardWin::OnClose(bool shutdown, const std::any& user_data) {
  // The grids hold callbacks that capture this window, so they are taken down before the panel and
  // before the base class closes.
  ItemGridView.Destroy();
  TurretGridView.Destroy();
  MatGridView.Destroy();
  RefitGridView.Destroy();
  if (SpaceShipInfo_) SpaceShipInfo_->Destroy();
  SpaceShipInfo_.reset();
  UIBase::OnClose(shutdown, user_data);
}

// Compares each root with the wanted one, so showing a section also hides the other three. Callers
// state both back buttons every time, which keeps a button from lingering after a switch.
void SetShipyardWin::ShowSection(scene::Node* section, bool turretBack, bool matBack) {
  for (scene::Node* s : {SpaceShipRoot, TurretRoot, MaterialsRoot, SpaceShipRefitRoot})
    SetShown(s, s == section);
  SetShown(Btn_TurretBack, turretBack);
  SetShown(Btn_MatTurretBack, matBack);
}

// --- the ship grid ---

void SetShipyardWin::OnItemClicked(int32_t index) {
  if (SpaceShipInfo_) SpaceShipInfo_->Refresh(ItemGridView.GetItemInfo(index), index, true);
}

void SetShipyardWin::RefreshGridView() {
  ItemGridView.SetData(
      mLoopGridView, eItemType::SpaceShip, "ItemPrefab2", [this](int32_t i, bool) { OnItemClicked(i); },
      false, true, -1);
  // With no ship there is no card to select, so the panel is refreshed through the click path with
  // index -1.
  if (ItemGridView.GetListNum() == 0) OnItemClicked(-1);
  SetShown(FindDeepTransform(node(), "EmptyShowcase"), ItemGridView.GetListNum() == 0);
}

void SetShipyardWin::onRefreshShipView(uint64_t shipId) {
  RefreshGridView();
  if (shipId != 0)
    ItemGridView.SelectItem(shipId);
  else
    OnItemClicked(0);
}

void SetShipyardWin::onRefreshShipViewByIndex(int32_t viewindex) {
  // A ship went: whatever grid served it closes with it.
  ShowSection(SpaceShipRoot, false, false);
  RefreshGridView();
  if (ItemGridView.GetListNum() == 0) {
    OnItemClicked(-1);
    return;
  }
  // A negative position becomes 0, so the first ship is selected when the caller has no better
  // place to offer.
  ItemGridView.SelectItemByIndex(std::max(viewindex, 0));
}

// --- the sections ---

void SetShipyardWin::OnBtn_TurretBack() {
  ShowSection(SpaceShipRoot, false, false);
  // -1 is the slot rows' value for no selection. Without clearing it, the next tap on the same
  // slot would count as a second tap and unmount the turret.
  if (SpaceShipInfo_) SpaceShipInfo_->SelAttachTurret(-1);
}

void SetShipyardWin::OnBtn_MatTurretBack() {
  log::Debug("OnBtn_MatTurretBack");
  ShowSection(SpaceShipRoot, false, false);
  if (SpaceShipInfo_) SpaceShipInfo_->UnSelProprety();
}

void SetShipyardWin::OnBtn_OneCompound() {
  Bag().MaterialOneCompound();
  // Id 0 refills the material grid without selecting a card, since compounding everything singles
  // out no item.
  EventMgr::Dispatch(EventDefine::UI_RefreshMaterialView, uint64_t{0});
}

void SetShipyardWin::FillMaterials() {
  MatGridView.SetData(
      mMatLoopGridView, eItemType::Mithril, "ItemPrefab2", [this](int32_t i, bool) { OnMatItemClicked(i); },
      true, false, -1);
}

void SetShipyardWin::OnMatItemClicked(int32_t index) {
  UIExtension::OpenUI("MaterialInfoDlg", std::any(MatGridView.GetItemInfo(index)));
}

void SetShipyardWin::onRefreshMaterialView(uint64_t itemid) {
  FillMaterials();
  if (itemid != 0) MatGridView.SelectItem(itemid);
}

void SetShipyardWin::OnShipPropertyClick(int32_t) { ShowSection(MaterialsRoot, false, true); }

// --- mounting ---

void SetShipyardWin::OnAttachTurretClicked(int32_t, int32_t tid) {
  // The slot index goes unused because the slot rows hear the same event and keep the selection
  // themselves. What matters here is tid: the kind an original slot asks for, or 0 from a mounted
  // slot, handed to the grid as its last argument.
  ShowSection(TurretRoot, true, false);
  if (SpaceShipInfo_) SpaceShipInfo_->UnSelProprety();
  TurretGridView.SetData(
      mTurretLoopGridView, eItemType::Turret, "ItemPrefab2", [this](int32_t i, bool) { OnTurretClicked(i); },
      true, false, tid);
}

// Tests whether a rocket can go into the selected slot and, on success, already marks the slot to
// its right as taken. It is therefore not a pure query: call it only when the mounting will
// follow. It uses SpaceShipInfo_ unchecked, which its caller has tested by then.
bool SetShipyardWin::SpaceShipCheckAndLock() {
  const int32_t sel = SpaceShipInfo_->GetCurSel();
  log::Debug("SpaceShipCheckAndLock={}", sel);
  auto ship = SpaceShipInfo_->Ship();
  // A rocket needs a right neighbour among the mounted slots 0..3, so slot 3 is refused, as are
  // the original slots from 4 up.
  if (!ship || sel < 0 || sel > 2) return false;
  const auto& slots = ship->m_ArchSpaceShipItem().mturrets();
  // With slot 1 selected this reads slot 2. Past the end of the record it yields 2, which is
  // neither the open nor the taken state.
  const uint64_t neighbour = sel + 1 < slots.size() ? slots.Get(sel + 1) : 2;
  if (!ShipRocketFits(ship->m_MaxTurretNum, sel, neighbour)) return false;
  SpaceShipInfo_->SetAttachTurretLock(sel + 1, kTaken);
  return true;
}

void SetShipyardWin::OnTurretClicked(int32_t index) {
  auto turret = std::dynamic_pointer_cast<TurretItemInfo>(TurretGridView.GetItemInfo(index));
  auto ship = SpaceShipInfo_ ? SpaceShipInfo_->Ship() : nullptr;
  if (!turret || !ship) return;
  const int32_t sel = SpaceShipInfo_->GetCurSel();
  if (sel < 0) return;
  // The check runs for rockets only, and a refusal leaves before anything has been detached or
  // written.
  if (IsRocket(turret.get()) && !SpaceShipCheckAndLock()) {
    MessageBox::Instance().ShowTip(std::string(kRocketTip));
    return;
  }
  // Looked up while the slot still holds the old id; SetTurret below replaces it.
  auto old = Bag().GetTurret(SpaceShipInfo_->GetTurretItemID());
  if (old) {
    old->DetachSpaceShip();
    // A removed rocket frees its neighbour only if the new turret is not a rocket too. For rocket
    // against rocket, the check above has just marked that neighbour as taken, and it must stay
    // so.
    if (IsRocket(old.get()) && !IsRocket(turret.get())) SpaceShipInfo_->SetAttachTurretLock(sel + 1, kOpen);
  }
  // The turret follows its ship: one mounted on the ship in use counts as in use itself, on any
  // other ship it is merely mounted.
  const eItemState state =
      ship->State() == static_cast<int32_t>(eItemState::Using) ? eItemState::Using : eItemState::SpaceShip;
  const uint64_t id = TurretGridView.ChangeItemState(index, old, state, true);
  SpaceShipInfo_->SetTurret(id);
  // Comes after the slot and both turrets have changed, so the ship is refreshed from the final
  // mounting, and the power event goes out last.
  ship->Refresh();
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

void SetShipyardWin::OnAttachTurretDoubleClicked(int32_t index, uint64_t turretId) {
  log::Debug("{} OnAttachTurretDoubleClicked,bDouble={}", index, turretId);
  if (!SpaceShipInfo_) return;
  // Writes the open state into the selected slot. The slot row stops after storing a value this
  // low, so no turret gets attached.
  SpaceShipInfo_->SetTurret(kOpen);
  // An empty slot sends an id that finds no turret; then only the ship refresh and the power event
  // remain.
  if (auto turret = Bag().GetTurret(turretId)) {
    turret->DetachSpaceShip();
    if (IsRocket(turret.get())) SpaceShipInfo_->SetAttachTurretLock(index + 1, kOpen);
    TurretGridView.AddItemState(turret);
  }
  if (auto ship = SpaceShipInfo_->Ship()) ship->Refresh();
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

// --- the refit ---

void SetShipyardWin::OnRefitClicked(int32_t quality) {
  // The refit section borrows the turret back button, so leaving it also clears the slot
  // selection.
  ShowSection(SpaceShipRefitRoot, true, false);
  RefitGridView.SetData(
      mRefitLoopGridView, eItemType::SpaceShip, "ItemPrefab2",
      [this](int32_t i, bool) { OnShipRefitClicked(i); }, true, false, quality);
}

void SetShipyardWin::OnShipRefitClicked(int32_t index) {
  // Kept in a member because the answer to the message box comes later, through cbRefit. Each tap
  // replaces the former choice.
  TempSpaceship = std::dynamic_pointer_cast<SpaceShipItemInfo>(RefitGridView.GetItemInfo(index));
  auto ship = SpaceShipInfo_ ? SpaceShipInfo_->Ship() : nullptr;
  if (!TempSpaceship || !ship) return;
  MessageBoxInfo box(
      eMessageBoxType::OK_Cancel,
      fmt::format("是否将此战舰改造成<{}>{}</color>级战舰？\n新战舰会继承老战舰的所有属性。",
                  GameDef::StrColorQuality[static_cast<size_t>(ship->Quality())], TempSpaceship->GetName()));
  MessageBox::Instance().ShowMessageBox(box, [this] { cbRefit(); });
}

// Tests the ship and the choice again, since time passes between the question and the answer. The
// order matters: the chosen ship's record is read into the current ship before that chosen ship is
// recycled, and the save follows both, so it holds the refitted ship without the used one.
void SetShipyardWin::cbRefit() {
  auto ship = SpaceShipInfo_ ? SpaceShipInfo_->Ship() : nullptr;
  if (!TempSpaceship || !ship) return;
  log::Debug("cbRefit={}", TempSpaceship->GetName());
  // Taken before the reset, so the refreshed grid can select the ship by the id it had.
  const uint64_t id = ship->ID();
  ship->ResetShip(TempSpaceship->m_ArchItem());
  SpaceShipInfo_->RefitRefresh();
  Bag().RecycleSpaceShip(TempSpaceship->ID());
  if (GameApp::Installed().archives) GameApp::Archives().SaveGameData();
  TempSpaceship = nullptr;
  OnBtn_TurretBack();
  onRefreshShipView(id);
  // The used-up ship's returns show in the material grid at once.
  EventMgr::Dispatch(EventDefine::UI_RefreshMaterialView, uint64_t{0});
}

}  // namespace kestrune
