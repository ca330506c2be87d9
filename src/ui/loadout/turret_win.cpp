/*
 * Runs the turret window: a turret list, a sand list and a gem list that share the space, of which
 * one is visible at a time, beside the detail panel from turret_info. Selecting a turret stores
 * its index in SelTIndex and passes the turret to the panel. The panel and the buttons here change
 * the bag model, and refresh events then refill the matching grid and choose a selection again.
 * Forging and merging finish their bag changes first; only the results on screen may wait for an
 * effect.
 */
#include "ui/loadout/turret_win.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/hub_state.h"

namespace kestrune {
namespace {

constexpr int32_t kSandType = static_cast<int32_t>(eItemType::SpiritMat);

BagModel& Bag() { return GameApp::Models().bag; }
void Tip(const std::string& text) { MessageBox::Instance().ShowTip(text); }

// A missing stack counts as 0, so callers can compare amounts without a null check.
int32_t SandHeld(int32_t quality) {
  auto stack = Bag().GetMatItem(kSandType, quality);
  return stack ? stack->m_ArchItem().num() : 0;
}

}  // namespace

SetTurretWin::SetTurretWin() : UIBase(kAsset, eUIGroup::Wnd2) {}

SetTurretWin::~SetTurretWin() = default;

// The sand needed for one forging step, taken from the stack of the turret's own quality. Red
// needs 2, Gold 1 and every other quality 4.
int32_t SetTurretWin::GetForgeMatNum(int32_t quality) {
  if (quality == static_cast<int32_t>(eItemQuality::Red)) return 2;
  if (quality == static_cast<int32_t>(eItemQuality::Gold)) return 1;
  return 4;
}

bool SetTurretWin::ResolveUnlocked() const { return hub::IsEnabled(eEnableUI::TurretRecycle); }

void SetTurretWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  SelTIndex = -1;
  SelMatIndex = -1;
  mLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "ScrollView");
  mMatLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "MatScrollView");
  mGemLoopGridView = RequirePart<widgets::RecyclingGrid>(root, "GemScrollView");
  TurretViewRoot = RequirePart(root, "TurretViewRoot");
  MatViewRoot = RequirePart(root, "MatViewRoot");
  GemViewRoot = RequirePart(root, "GemViewRoot");
  ItemGridView.SetEmptyCard(RequirePart(TurretViewRoot, "TurretEmpty"));
  MatItemGridView.SetEmptyCard(RequirePart(MatViewRoot, "MatEmpty"));
  GemItemGridView.SetEmptyCard(RequirePart(GemViewRoot, "GemEmpty"));
  ImgStarshineSand = RequirePart<widgets::Image>(root, "ImgStarshineSand");
  TextSand = RequirePart<widgets::Label>(root, "TextSand");
  EffectRoot = RequirePart(root, "EffectRoot");
  MaskImg = RequirePart(root, "MaskImg");
  SetShown(TurretViewRoot, true);
  SetShown(MatViewRoot, false);
  SetShown(GemViewRoot, false);
  // The panel has to exist before the turret grid is filled, because the grid's click callback
  // passes the selected turret to it.
  TurretInfo_ = std::make_unique<UI_TurretInfo>(RequirePart(root, "TurretInfo"));
  // The gem view opens through the sockets only.
  SetShown(FindDeepTransform(root, "Btn_Gem"), false);
  ItemGridView.SetData(
      mLoopGridView, eItemType::Turret, "ItemPrefab2", [this](int32_t i, bool) { OnItemClicked(i); }, false,
      true, -1);
  // An empty grid has no item to select, so the panel and the sand price are cleared by hand.
  if (ItemGridView.GetListNum() == 0) OnItemClicked(-1);
  MatItemGridView.SetData(
      mMatLoopGridView, eItemType::SpiritMat, "ItemPrefab2", [this](int32_t i, bool) { OnMatClicked(i); },
      false, true, -1);
  // No socket has been chosen yet, so there is no turret label to filter by and -1 is passed.
  FillGems(-1);
  SetShown(EffectRoot, false);
  SetShown(MaskImg, false);
  const bool oneKey = hub::IsEnabled(eEnableUI::TurretOneCompound);
  SetShown(FindDeepTransform(root, "Btn_OneCompound"), oneKey);
  SetShown(FindDeepTransform(root, "Btn_AdvOneCompound"), oneKey);
  SetShown(FindDeepTransform(root, "Btn_Forge"), ResolveUnlocked());
  SetShown(FindDeepTransform(root, "AddTurret"), GameDef::IsDebug);
  // Presets all creation inputs except the item ID, which has to be typed.
  if (GameDef::IsDebug)
    for (auto [name, value] : {std::pair{"InputLevel", "1"}, {"InputQuality", "0"}, {"InputNum", "1"}})
      if (auto* input = RequirePart<widgets::TextInput>(root, name)) input->SetText(value);
}

void SetTurretWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  hub::CheckExecute("SetTurretWin");
}

void SetTurretWin::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_Back", [this] {
    SoundExtension::PlayClick(GameApp::Sound());
    DoClose();
  });
  // The creation button gets a handler only in debug mode, matching the AddTurret node that OnInit
  // hides otherwise.
  if (GameDef::IsDebug) OnClick("Btn_Create", [this] { OnItemCreate(); });
  OnClick("Btn_OneCompound", [this] { OnOneCompound(); });
  OnClick("Btn_AdvOneCompound", [this] { OnAdvOneCompound(); });
  OnClick("Btn_Mat", [this] { OnBtnMat(); });
  OnClick("Btn_MatBack", [this] { OnBtnMatBack(); });
  OnClick("Btn_GemBack", [this] { OnBtnGemBack(); });
  OnClick("Btn_Forge", [this] { OnBtnForge(); });
  OnClick("Btn_MatOneCompound", [this] { OnMatOneCompound(); });
  OnClick("Btn_MatOnce", [this] { OnMatOnce(); });
  OnClick("Btn_GemOneCompound", [this] { OnGemOneCompound(); });
  Listen(EventDefine::UI_RefreshTurretView, &SetTurretWin::onRefreshTurretView);
  Listen(EventDefine::UI_RefreshTurretViewByIndex, &SetTurretWin::onRefreshTurretViewByIndex);
  Listen(EventDefine::UI_RefreshStarshineSandView, &SetTurretWin::onRefreshStarshineSandView);
  Listen(EventDefine::UI_GemPropertyClick, &SetTurretWin::On_UI_GemPropertyClick);
  Listen(EventDefine::UI_GemChange, &SetTurretWin::On_UI_GemChange);
}

// Saves what was changed while the window was open, provided an archive service is installed, and
// lets other views update their power figures.
void SetTurretWin::BeforeClose() {
  UIBase::BeforeClose();
  if (GameApp::Installed().archives) GameApp::Archives().SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

// The grid callbacks and the panel's handlers point back to this window and its nodes, so they are
// released before the base class closes it.
void SetTurretWin::OnClose(bool shutdown, const std::any& user_data) {
  ItemGridView.Destroy();
  MatItemGridView.Destroy();
  GemItemGridView.Destroy();
  if (TurretInfo_) TurretInfo_->Destroy();
  TurretInfo_.reset();
  UIBase::OnClose(shutdown, user_data);
}

// Gives null when there is no turret at SelTIndex, for instance after OnItemClicked(-1); callers
// must test for it.
std::shared_ptr<TurretItemInfo> SetTurretWin::Selected() const {
  return std::dynamic_pointer_cast<TurretItemInfo>(ItemGridView.GetItemInfo(SelTIndex));
}

// The one place that sets SelTIndex. An index at or past the end of the list counts as no turret:
// with 3 items, index 3 clears the panel. The refresh is forced because the same turret may have
// changed since it was last drawn.
void SetTurretWin::OnItemClicked(int32_t index) {
  SelTIndex = index;
  auto turret = index < ItemGridView.GetListNum() ? Selected() : nullptr;
  if (TurretInfo_) TurretInfo_->Refresh(turret, index, true);
  RefreshSand(turret);
}

// Shows what the next forging step costs for this item and how much sand of its quality is held;
// null hides the icon and empties the text.
void SetTurretWin::RefreshSand(const std::shared_ptr<ItemInfoBase>& item) {
  SetShown(NodeOf(ImgStarshineSand), item != nullptr);
  if (!item) {
    SetText(TextSand, "");
    return;
  }
  SetItemSprite(ImgStarshineSand, GameDef::GetItemFrameBg(item->Quality()));
  const int32_t need = GetForgeMatNum(item->Quality()), have = SandHeld(item->Quality());
  if (!TextSand) return;
  // The amount needed comes first: a Gold item with no sand reads 1/0 with the 1 in red, and with
  // 3 held it reads 1/3.
  if (have < need) {
    TextSand->SetText(fmt::format("<color=red>{}</color><color=white>/{}</color>", need, have));
  } else {
    // This text carries no colour tags, so the label's own colour decides how it looks and is set
    // to white.
    TextSand->color = glm::vec4(1);
    TextSand->SetText(fmt::format("{}/{}", need, have));
  }
}

// Only remembers the position; OnMatOnce reads it when the merge button is pressed.
void SetTurretWin::OnMatClicked(int32_t index) { SelMatIndex = index; }

void SetTurretWin::OnGemClicked(int32_t index) {
  log::Debug("OnGemClicked={}", index);
  // The item travels inside std::any, so the dialog has to unpack exactly the pointer type that
  // GetItemInfo returns.
  UIExtension::OpenUI("GemlInfoDlg", std::any(GemItemGridView.GetItemInfo(index)));
}

// --- the views ---

void SetTurretWin::OnBtnMat() {
  SoundExtension::PlayClick(GameApp::Sound());
  SetShown(TurretViewRoot, false);
  SetShown(MatViewRoot, true);
  // The panel stays visible beside the sand list, so its resolve button is hidden separately while
  // turrets cannot be picked.
  if (TurretInfo_) TurretInfo_->Show_Btn_Resolve(false);
  // An ID of 0 asks for a refill without selecting a particular stack.
  onRefreshStarshineSandView(0);
}

void SetTurretWin::OnBtnMatBack() {
  SoundExtension::PlayClick(GameApp::Sound());
  // Leaving the view gives back only what the tutorial has unlocked.
  if (TurretInfo_) TurretInfo_->Show_Btn_Resolve(ResolveUnlocked());
  SetShown(TurretViewRoot, true);
  SetShown(MatViewRoot, false);
}

void SetTurretWin::OnBtnGemBack() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (TurretInfo_) {
    // Without this reset, the next tap on the same socket would count as a second tap and take its
    // gem out.
    TurretInfo_->ResetGemSelect();
    TurretInfo_->Show_Btn_Resolve(ResolveUnlocked());
  }
  SetShown(TurretViewRoot, true);
  SetShown(GemViewRoot, false);
}

// Refills the gem list for one socket choice. The mask is the selected turret's label byte, or -1
// when no turret provides one.
void SetTurretWin::FillGems(int32_t mask) {
  GemItemGridView.SetData(
      mGemLoopGridView, eItemType::Gem, "ItemPrefab2", [this](int32_t i, bool) { OnGemClicked(i); }, false,
      false, mask);
  // With no gem for the socket there is nothing to merge.
  if (auto* merge = RequirePart<widgets::Button>(GemViewRoot, "Btn_GemOneCompound"))
    merge->SetInteractable(GemItemGridView.GetListNum() > 0);
}

// Answers the panel when a socket is selected, and passes the turret's label byte on as the gem
// filter.
void SetTurretWin::On_UI_GemPropertyClick(int32_t labelBytes) {
  SoundExtension::PlayClick(GameApp::Sound());
  if (TurretInfo_) TurretInfo_->Show_Btn_Resolve(false);
  SetShown(TurretViewRoot, false);
  // A socket tapped from the sand view leaves that view too.
  SetShown(MatViewRoot, false);
  SetShown(GemViewRoot, true);
  FillGems(labelBytes);
}

// Follows any gem change as well as recycling and resolving. When a turret is resolved, the panel
// sends the refresh by index before this event, so the selection is already based on the refilled
// list.
void SetTurretWin::On_UI_GemChange() {
  auto turret = Selected();
  if (!turret) {
    // The last turret is gone: nothing to show, nothing to filter the gems by.
    if (TurretInfo_) TurretInfo_->Refresh(nullptr, -1, true);
    return;
  }
  if (TurretInfo_) TurretInfo_->Refresh(turret, SelTIndex, true);
  FillGems(turret->m_LabelByte);
}

// --- development ---

// Creates items of any id from the inputs; a quality of 100 or more is the top grade of
// quality - 100.
void SetTurretWin::OnItemCreate() {
  // Accepts a field only if all of it is a number that fits: "12" passes, while an empty text,
  // "12a" or a number too large for int32_t gives nullopt.
  auto number = [this](const char* name) -> std::optional<int32_t> {
    auto* input = RequirePart<widgets::TextInput>(node(), name);
    if (!input) return std::nullopt;
    int32_t v = 0;
    const std::string& t = input->text();
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
  };
  auto id = number("InputID"), level = number("InputLevel"), q = number("InputQuality"),
       count = number("InputNum");
  // Everything is checked before the bag is touched, including that the item table knows the ID,
  // so a mistyped entry only writes a log line.
  if (!id || !level || !q || !count || *count < 1 || !GameApp::Config().Tables().TbItemData().Contains(*id)) {
    log::Warn("OnItemCreate: no item for id, level, quality and number as typed");
    return;
  }
  const int32_t jipin = *q >= 100 ? 1 : 0;
  // The clamp keeps the quality within 0 to 7: 105 gives quality 5 with jipin 1, 120 gives 7 with
  // jipin 1, and -3 gives 0 with jipin 0.
  const int32_t quality = std::clamp(*q >= 100 ? *q - 100 : *q, 0, 7);
  Bag().CreateItem(*id, *count, *level, quality, true, true, jipin);
  onRefreshTurretView(0);
}

// --- refills ---

void SetTurretWin::RefillTurrets() {
  // Replaces the list only; both callers choose the selection afterwards, one by ID and the other
  // by position.
  ItemGridView.SetData(
      mLoopGridView, eItemType::Turret, "ItemPrefab2", [this](int32_t i, bool) { OnItemClicked(i); }, false,
      false, -1);
}

// Selects the turret with this ID again after a refill, since its position may have changed. If it
// is gone, or the ID is 0, the first turret is taken, and with an empty list the panel is cleared.
void SetTurretWin::onRefreshTurretView(uint64_t id) {
  RefillTurrets();
  ItemGridView.SelectItem(id);
  if (ItemGridView.mCurrentSelectIndex < 0) OnItemClicked(ItemGridView.GetListNum() > 0 ? 0 : -1);
}

void SetTurretWin::onRefreshTurretViewByIndex(int32_t index) {
  RefillTurrets();
  if (ItemGridView.GetListNum() == 0) {
    OnItemClicked(-1);
    return;
  }
  // The panel's ViewIndex is -1 when it showed nothing, so the index is raised to at least 0.
  ItemGridView.SelectItemByIndex(std::max(index, 0));
}

// Refills the sand list, selects the given stack again unless the ID is 0, and switches the two
// merge buttons to match.
void SetTurretWin::onRefreshStarshineSandView(uint64_t id) {
  MatItemGridView.SetData(
      mMatLoopGridView, eItemType::SpiritMat, "ItemPrefab2", [this](int32_t i, bool) { OnMatClicked(i); },
      false, true, -1);
  if (id != 0) MatItemGridView.SelectItem(id);
  const bool none = MatItemGridView.GetListNum() == 0;
  // An old index must not outlive the list it pointed into.
  if (none) SelMatIndex = -1;
  // With no sand there is nothing to merge.
  for (const char* name : {"Btn_MatOnce", "Btn_MatOneCompound"})
    if (auto* button = RequirePart<widgets::Button>(MatViewRoot, name)) button->SetInteractable(!none);
}

// --- forging and merging ---

void SetTurretWin::PlayEffect(std::function<void()> then) {
  // The mask stays up as long as the effect does. The follow-up runs after both are hidden, since
  // it may open another window. The timer is registered with this window's scope because its
  // callback uses the window.
  SetShown(EffectRoot, true);
  SetShown(MaskImg, true);
  GameApp::Timer().AddOnceTimer(scope(), kEffectMs, [this, then = std::move(then)] {
    SetShown(EffectRoot, false);
    SetShown(MaskImg, false);
    then();
  });
}

void SetTurretWin::OnBtnForge() {
  SoundExtension::PlayClick(GameApp::Sound());
  auto turret = Selected();
  if (!turret) {
    Tip("请先选择需要打造的装备");
    return;
  }
  // Two limits apply, both against the role's realm. At realm 5, a turret with 0 to 2 stars can be
  // forged, 3 or 4 stars stop at the second check and 5 or more at the first. From realm 10 on,
  // only the first check counts.
  const int32_t stars = turret->GetStarNum(), realm = GameApp::Models().role.ArchRole().realm();
  if (stars >= realm) {
    Tip("已经是最顶级的装备了！");
    return;
  }
  if (stars >= 3 && realm < 10) {
    Tip("武器的品阶不能超过人物的境界！");
    return;
  }
  const int32_t need = GetForgeMatNum(turret->Quality());
  if (SandHeld(turret->Quality()) < need) {
    Tip("打造装备所需要的材料不够");
    return;
  }
  Bag().ForgeTurret(*turret, need);
  // The quality is read again after forging, so the effect and the tip describe the turret as it
  // is now. The price above had to use the quality from before.
  const int32_t quality = turret->Quality();
  // Gold plays the effect first and shows the result afterwards; the lambda holds the turret by
  // shared pointer so it stays valid during the wait.
  if (quality == static_cast<int32_t>(eItemQuality::Gold))
    PlayEffect([this, turret, quality] { ShowForgeTips(turret, quality); });
  else
    ShowForgeTips(turret, quality);
  // A turret on a ship counts towards that ship's power, so the bag's ship is brought up to date
  // before the power event.
  if (auto link = turret->Ship())
    if (auto* ship = dynamic_cast<const SpaceShipItemInfo*>(link.get()))
      if (auto s = Bag().GetSpaceShip(ship->ID())) s->RefreshPower();
  if (turret->State() == static_cast<int32_t>(eItemState::Using))
    EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

// Selects the forged turret first, so the effect event at the end plays on a frame that already
// shows it.
void SetTurretWin::ShowForgeTips(const std::shared_ptr<ItemInfoBase>& turret, int32_t quality) {
  onRefreshTurretView(turret->ID());
  const auto colour = GameDef::StrColorQuality[static_cast<size_t>(quality)];
  const int32_t stars = turret->GetStarNum();
  // More than 9 stars use the realm text, 1 to 9 an entry of StrStar, and 0 the name of the
  // quality.
  if (stars > 9)
    Tip(fmt::format("恭喜你成功打造出<{}>{}</color>!", colour, turret->GetRealmStr()));
  else if (stars >= 1)
    Tip(fmt::format("恭喜你成功打造出<{}>{}</color>!", colour, GameDef::StrStar[static_cast<size_t>(stars)]));
  else
    Tip(fmt::format("恭喜你成功打造出<{}>{}</color>级装备!", colour,
                    GameDef::StrQuality[static_cast<size_t>(quality)]));
  EventMgr::Dispatch(EventDefine::UI_TurretCompoundEffect);
}

void SetTurretWin::OnOneCompound() {
  SoundExtension::PlayClick(GameApp::Sound());
  // The bag call fills this vector with the IDs of the turrets it made; an empty vector means
  // nothing could be merged.
  std::vector<uint64_t> made;
  Bag().TurretOneKeyCompound(made, true);
  ShowCompounded(std::move(made));
}

// Shared ending of both bulk merges. Tasks and achievements are told at once how many turrets were
// made, so 3 results count as 3; the result window and the refill wait for the effect.
void SetTurretWin::ShowCompounded(std::vector<uint64_t> made) {
  if (made.empty()) {
    Tip("没有可以合成的装备！");
    return;
  }
  const auto n = static_cast<int32_t>(made.size());
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::CompoundWeapon, n);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::CompoundWeapon, n);
  // The list is captured by value because this function returns long before the timer runs the
  // lambda.
  PlayEffect([this, made] {
    UIExtension::OpenUI("CompoundWin", std::any(made));
    onRefreshTurretView(0);
  });
}

void SetTurretWin::OnAdvOneCompound() {
  SoundExtension::PlayClick(GameApp::Sound());
  std::vector<uint64_t> made;
  Bag().TurretAdvOneCompound(made, true);
  ShowCompounded(std::move(made));
}

void SetTurretWin::OnMatOneCompound() {
  Bag().StarshineSandOneCompound();
  // The zero is typed as uint64_t to match the parameter of the listener.
  EventMgr::Dispatch(EventDefine::UI_RefreshStarshineSandView, uint64_t{0});
}

// Merges once from the selected stack. It needs a selection, a quality of 5 or lower and at least
// 3 pieces, so a stack of 2 is refused.
void SetTurretWin::OnMatOnce() {
  auto stack = MatItemGridView.GetItemInfo(SelMatIndex);
  if (SelMatIndex < 0 || !stack) {
    Tip("请先选择需要合成的材料");
    return;
  }
  if (stack->Quality() > 5) {
    Tip("材料已经是最高品质");
    return;
  }
  if (stack->m_ArchItem().num() <= 2) {
    Tip("合成需要的材料不足");
    return;
  }
  Bag().MaterialOnce(*stack);
  // Sending the stack's ID selects it again after the refill, so the button can be pressed
  // repeatedly. The shared pointer keeps the ID readable even if the merge used the stack up.
  EventMgr::Dispatch(EventDefine::UI_RefreshStarshineSandView, stack->ID());
}

// Merges gems within the selected turret's filter, or with -1 if there is no turret. The mask is
// kept for the refill, so the list shows the same filter after the effect. Unlike turret merges,
// this reports nothing to tasks or achievements.
void SetTurretWin::OnGemOneCompound() {
  auto turret = Selected();
  const int32_t mask = turret ? turret->m_LabelByte : -1;
  std::vector<uint64_t> made;
  Bag().GemOneCompound(mask, made);
  if (made.empty()) {
    Tip("没有可以合成的宝石！");
    return;
  }
  PlayEffect([this, made, mask] {
    UIExtension::OpenUI("CompoundWin", std::any(made));
    FillGems(mask);
  });
}

}  // namespace kestrune
