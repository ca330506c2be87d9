/*
 * Runs the relic trial's panel: the countdown, the gem balance, a row of cards for sale, the row
 * of owned cards and the paid search. Gems live in the shared world record; each change to them
 * goes through ShowGems, which redraws the balance and tells each slot what it can afford. A
 * purchase goes from a slot's button to BuyCard, which takes the gems, and on to CardClick, which
 * asks RandCard for the replacement. Pausing is broadcast as UI_PlayWorld, and the panel, its
 * toggle and the slots' cooldowns follow that event. OnInit must finish its lookups before Reset
 * fills the rows.
 */
#include "ui/modes/relic_floating.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "battle/objects/entities/space_ship.h"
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
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/battle/battle_widgets.h"
#include "ui/battle/overlay_space.h"
#include "ui/common/item_parts.h"
#include "ui/common/ui_dynamic_num_label.h"

namespace kestrune {
namespace {

void Click() {
  if (GameApp::Installed().sound) SoundExtension::PlayClick(GameApp::Sound());
}

void Show(widgets::Graphic* g, bool on) {
  if (g) g->node().SetActive(on);
}

constexpr glm::vec4 kPriceColor{0.31f, 0.765f, 1, 1};  // the layout's price blue
constexpr glm::vec4 kShortColor{1, 0.42f, 0.42f, 1};

std::string CardSprite(const RandCardData& card) {
  return (card.IsTurret() ? "Item_" : "Card_") + std::to_string(card.CardId);
}

// A level outside the list uses the nearest entry: with three entries, level 5 reads the last and
// level -1 the first. An empty list gives 0.
int32_t At(const cfg::IntList& list, int32_t level) {
  if (list.empty()) return 0;
  return list[static_cast<size_t>(std::clamp(level, 0, static_cast<int32_t>(list.size()) - 1))];
}

// Accepts the record as a shared pointer, a raw pointer or a value. The two pointer forms keep
// working on the caller's record, so gems spent here show up there; a value is copied. The result
// is never null, which the panel relies on when it reads GemNum unchecked.
std::shared_ptr<battle::WorldRelicInfo> RecordOf(const std::any& user_data) {
  using battle::WorldRelicInfo;
  if (const auto* shared = std::any_cast<std::shared_ptr<WorldRelicInfo>>(&user_data); shared && *shared)
    return *shared;
  // The empty deleter leaves ownership with the caller, who must keep the record alive as long as
  // this panel uses it.
  if (const auto* raw = std::any_cast<WorldRelicInfo*>(&user_data); raw && *raw)
    return std::shared_ptr<WorldRelicInfo>(*raw, [](WorldRelicInfo*) {});
  if (const auto* copy = std::any_cast<WorldRelicInfo>(&user_data))
    return std::make_shared<WorldRelicInfo>(*copy);
  return std::make_shared<WorldRelicInfo>();
}

// A shake of a node's scale around 1 that fades out.
tween::Tween& ShakeScale(scene::Node& node, float duration, glm::vec3 strength, float vibrato) {
  return tween::Value(0, 1, duration,
                      [ref = scene::NodeRef(&node), strength, vibrato](float t) {
                        // The node can be destroyed while the tween still runs.
                        if (!ref) return;
                        // The sine makes `vibrato` half swings and (1 - t) fades them, so the
                        // scale ends at exactly 1. With vibrato 10 and strength 0.4 the first
                        // peak, at t = 0.05, is 1 + 0.4 * 0.95 = 1.38.
                        const float swing = std::sin(t * std::numbers::pi_v<float> * vibrato) * (1 - t);
                        ref->scale = glm::vec3(1) + strength * swing;
                      })
      .SetEase(tween::Ease::Linear);
}

}  // namespace

// --- a sale slot ---

UI_CardItem::UI_CardItem(scene::Node* node, int32_t index, std::function<void(int32_t)> on_buy)
    : m_transform(node), m_index(index) {
  m_Button = node ? node->Get<widgets::Button>() : nullptr;
  Imgbg = RequirePart<widgets::Image>(node, "Imgbg");
  ItemIcon = RequirePart<widgets::Image>(node, "Icon");
  ImgCoolTime = RequirePart<widgets::Image>(node, "ImgCoolTime");
  ImgNotEnough = RequirePart<widgets::Image>(node, "ImgNotEnough");
  TextPrice = RequirePart<widgets::Label>(node, "TextPrice");
  MaskRoot = RequirePart(node, "Mask");
  ImgNew = RequirePart(node, "ImgNew");
  Content = RequirePart(node, "Content");
  Show(ImgCoolTime, false);
  Show(ImgNotEnough, false);
  SetShown(ImgNew.get(), false);
  SetShown(Content.get(), true);
  // The click and the event below are tied to scope_, so resetting it in Destroy also ends
  // callbacks that use `this`.
  if (m_Button)
    m_Button->on_click.Connect(*scope_, [this, buy = std::move(on_buy)] {
      // Only the index is passed on; whether the card can be paid for is decided by BuyCard.
      if (m_Button && m_Button->interactable()) buy(m_index);
    });
  Listen(*scope_, EventDefine::UI_PlayWorld, [this](bool play) { PauseCoolTime(!play); });
}

void UI_CardItem::SetItemData(const RandCardData& card) {
  // Card id 0 stands for an empty slot: its content is hidden, and a cooldown still running is
  // stopped so that its completion cannot enable the button again.
  if (card.CardId == 0) {
    SetItemSprite(Imgbg, GameDef::GetItemFrameBg(0));
    SetShown(Content.get(), false);
    StopCoolTime();
    if (m_Button) m_Button->SetInteractable(false);
    return;
  }
  SetShown(Content.get(), true);
  m_RandCardData = card;
  // The row may be missing; price and cooldown then both come out as 0.
  m_CardData = GameApp::Config().Tables().TbCardData().GetOrDefault(card.CardId);
  SetShown(MaskRoot.get(), true);
  SetShown(ImgNew.get(), card.Lv == 0);
  SetItemSprite(Imgbg, GameDef::GetItemFrameBg(card.Lv + 3));
  SetItemSprite(ItemIcon, CardSprite(card));
  SetText(TextPrice, std::to_string(Price()));
  // A newly placed card starts locked and can be bought only after its cooldown.
  ShowCoolTime();
  // Comes after the cooldown has started, so only the price colour changes here while the overlay
  // stays up.
  ShowAffordable(gems_);
}

int32_t UI_CardItem::Price() const { return m_CardData ? At(m_CardData->Price, m_RandCardData.Lv) : 0; }

bool UI_CardItem::Buyable() const { return m_Button && m_Button->interactable(); }

// cool_ does not own the tween, so it is locked before use; a finished or already killed one is
// simply skipped.
void UI_CardItem::StopCoolTime() {
  if (auto t = cool_.lock()) t->Kill();
  cool_.reset();
  Show(ImgCoolTime, false);
  Show(ImgNotEnough, false);
}

void UI_CardItem::ShowCoolTime() {
  StopCoolTime();
  if (m_Button) m_Button->SetInteractable(false);
  // The same overlay serves as the dark layer under the cooldown and as the sign for too few gems,
  // so ShowAffordable leaves it alone until the cooldown ends.
  Show(ImgNotEnough, true);
  Show(ImgCoolTime, true);
  if (!ImgCoolTime) return;
  ImgCoolTime->fill_amount = 1;
  const float seconds = m_CardData ? static_cast<float>(At(m_CardData->CoolTime, m_RandCardData.Lv)) : 0;
  auto& t = tween::Fill(*ImgCoolTime, 0, seconds).SetEase(tween::Ease::Linear);
  t.SetOwner(*scope_).OnComplete([this] {
    if (m_Button) m_Button->SetInteractable(true);
    Show(ImgCoolTime, false);
    // Cleared before the next call, because ShowAffordable takes a live cool_ for a running
    // cooldown and would leave the overlay as it is.
    cool_.reset();
    ShowAffordable(gems_);
  });
  // A card placed while the world is paused must not cool down until play resumes.
  if (paused_) t.Pause();
  cool_ = t.shared_from_this();
}

// The gem count is remembered so that a new card or a finished cooldown can be judged without
// asking the panel. The button stays clickable when gems are short; only the colour and the
// overlay tell the player.
void UI_CardItem::ShowAffordable(int32_t gems) {
  gems_ = gems;
  const bool short_of = m_CardData && gems < Price();
  if (TextPrice) TextPrice->color = short_of ? kShortColor : kPriceColor;
  if (!cool_.lock() && Content && Content->active_self()) Show(ImgNotEnough, short_of);
}

void UI_CardItem::PauseCoolTime(bool pause) {
  paused_ = pause;
  if (auto t = cool_.lock()) pause ? t->Pause() : t->Play();
}

void UI_CardItem::Destroy() {
  // A second call finds no scope and does nothing.
  if (!scope_) return;
  if (auto t = cool_.lock()) t->Kill();
  scope_.reset();
}

// --- an owned card ---

UI_CardAssistItem::UI_CardAssistItem(scene::Node* parent, const scene::Template& shape, int32_t position) {
  if (!parent) return;
  m_Transform = parent->AddChild(shape.Instantiate());
  m_Transform->scale = glm::vec3(1);
  // Icons stand 60 apart from -506: position 0 is at -506, position 3 at 180 - 506 = -326.
  Anchor(m_Transform.get(), {60.f * static_cast<float>(position) - 506.f, 0});
  m_ImageBg = m_Transform->Get<widgets::Image>();
  m_Icon = RequirePart<widgets::Image>(m_Transform.get(), "Icon");
  m_Transform->SetActive(false);
}

void UI_CardAssistItem::SetItem(const RandCardData& card) {
  if (!m_Transform) return;
  m_Transform->SetActive(card.CardId > 0);
  if (card.CardId <= 0) return;
  SetItemSprite(m_ImageBg, GameDef::GetItemBg(card.Lv + 3));
  SetItemSprite(m_Icon, CardSprite(card));
}

void UI_CardAssistItem::Destroy() {
  // The handle is cleared afterwards, so a later SetItem or Destroy returns without touching the
  // dead node.
  if (m_Transform) m_Transform->DestroyNow();
  m_Transform = {};
}

// --- the panel ---

RelicFloating::RelicFloating() : UIBase(kAsset, eUIGroup::Hud) {}

RelicFloating::~RelicFloating() = default;

void RelicFloating::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  worldRelicInfo = RecordOf(user_data);
  m_RandCard = std::make_shared<RandCard>();
  // The run-time model shares ownership of the cards, so they outlive this panel's own pointer.
  GameApp::Models().runTime.m_RandCard = m_RandCard;
  bShake = false;
  // The countdown stands still until a UI_PlayWorld event with true arrives.
  bPause = true;
  AssisPreb.reset();
  m_SeachNum = 100;

  scene::Node* root = node();
  TogPlay = RequirePart<widgets::Toggle>(root, "TogPlay");
  TogOffImage = TogPlay ? RequirePart<widgets::Image>(&TogPlay->node(), "CheckOff") : nullptr;
  TimeText = RequirePart<widgets::Label>(root, "TimeText");
  BoosBlood = RequirePart(root, "MainBlood");
  SliderMain = RequirePart<widgets::Slider>(root, "SliderBoss");
  TextMainName = {RequirePart<widgets::Label>(root, "MainName"),
                  RequirePart<widgets::Label>(root, "MainName1")};
  StoreBtn = RequirePart<widgets::Button>(root, "StoreBtn");
  RaderBtn = RequirePart<widgets::Button>(root, "RaderBtn");
  JumpGateBtn = RequirePart<widgets::Button>(root, "JumpGateBtn");
  RaderCoolTime = RequirePart<widgets::Image>(root, "RaderBtnMask");
  RaderBtnImg = RaderBtn ? RaderBtn->node().Get<widgets::Image>() : nullptr;
  TxtSeachNum = RequirePart<widgets::Label>(root, "TxtSeachNum");
  StoreNum = RequirePart<widgets::Label>(root, "StoreNum");
  Butlt = RequirePart(root, "Butlt");
  BuffRoot = RequirePart(root, "BuffRoot");
  GemLab = std::make_unique<UI_DynamicNumLabel>(RequirePart(root, "LabGem"));

  ShowPlayState(false);
  SetShown(BoosBlood.get(), false);
  if (RaderBtn) RaderBtn->SetInteractable(true);
  if (RaderBtnImg) RaderBtnImg->color = glm::vec4(1);
  if (RaderCoolTime) RaderCoolTime->fill_amount = 0;
  SetText(TxtSeachNum, std::to_string(m_SeachNum));
  SetShown(JumpGateBtn ? &JumpGateBtn->node() : nullptr, false);
  SetShown(Butlt.get(), false);
  GameApp::Timer().AddOnceTimer(scope(), 5000, [this] { SetShown(Butlt.get(), true); });
  Reset();
}

void RelicFloating::Reset() {
  auto& run = GameApp::Models().runTime;
  SetText(TimeText, "10:00");
  run.BattleTime = kRunSeconds;
  // The extra property widens the owned row by three places.
  CurAssistNum = GameDef::m_CardAssistNum + (run.bRelicAddProp ? 3 : 0);
  ItemNum = 0;
  SetText(StoreNum, "");

  scene::Node* cards = RequirePart(node(), "CardRoot");
  for (int32_t i = 0; i < GameDef::m_SellCardNum; ++i) {
    auto& slot = CardItems[static_cast<size_t>(i)];
    slot = std::make_unique<UI_CardItem>(RequirePart(cards, fmt::format("CardItem{}", i)), i,
                                         [this](int32_t index) { BuyCard(index); });
    // Each slot draws its card by index, so m_RandCard must exist before Reset is called.
    slot->SetItemData(m_RandCard->GetRandomCard(i));
  }
  // Called after the slots exist, as they learn the gem balance only from here.
  ShowGems(false);
  AssistItems.clear();
  // The places start empty; RefreshOwnedRow builds an icon when a card first needs it.
  AssistItems.resize(static_cast<size_t>(CurAssistNum));
  scope().Run(LoadOwnedRow());
}

Task<> RelicFloating::LoadOwnedRow() {
  // Cards bought during this wait are not lost: RefreshOwnedRow does nothing without the shape,
  // and the call after the wait draws everything owned by then.
  auto shape = co_await GameApp::PreResMgr().GetGameObjectAsync(kAssistAsset);
  AssisPreb = shape;
  RefreshOwnedRow();
}

void RelicFloating::RefreshOwnedRow() {
  if (!AssisPreb || !BuffRoot) return;
  const auto& owned = m_RandCard->UseCardDatas;
  // Cards beyond the row's places are owned but not drawn.
  for (size_t i = 0; i < owned.size() && i < AssistItems.size(); ++i) {
    auto& icon = AssistItems[i];
    if (!icon)
      icon = std::make_unique<UI_CardAssistItem>(BuffRoot.get(), *AssisPreb, static_cast<int32_t>(i));
    icon->SetItem(owned[i]);
  }
}

void RelicFloating::AddListener() {
  UIBase::AddListener();
  // The toggle follows every pause, also those of the store and the card list.
  Listen(EventDefine::UI_PlayWorld, [this](bool play) {
    bPause = !play;
    ShowPlayState(play);
  });
  Listen(EventDefine::UI_BtnPlay, &RelicFloating::OnBtnPlay);
  Listen(EventDefine::UI_BuffSelectClose, [] { EventMgr::Dispatch(EventDefine::UI_PlayWorld, true); });
  Listen(EventDefine::MainSpaceCraftInit, &RelicFloating::OnMainSpaceCraftInit);
  Listen(EventDefine::PickUpItem, &RelicFloating::OnPickUpItem);
  Listen(EventDefine::UI_StoreShake, &RelicFloating::OnStoreShake);
  Listen(EventDefine::JumpGateEnter,
         [this](bool in) { SetShown(JumpGateBtn ? &JumpGateBtn->node() : nullptr, in); });
  OnClick("ButSetting", [] { UIExtension::OpenUI("SettingWin"); });
  OnClick("StoreBtn", [this] {
    // Play is paused before the dialog opens, so the countdown does not run behind it.
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
    UIExtension::OpenUI("StoreDlg", worldRelicInfo->ListRewardItemInfo);
  });
  OnClick("RaderBtn", [this] { OnSearch(); });
  OnClick("JumpGateBtn", [] { EventMgr::Dispatch(EventDefine::UI_RelicSettlement, 2); });
  OnClick("Btn_Prop", [this] {
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
    UIExtension::OpenUI("EquipPropDlg", m_RandCard);
  });
  if (TogPlay) TogPlay->on_change.Connect(scope(), [this](bool on) { OnPlayToggle(on); });
}

// Tears down what refers to the panel before the base drops its listeners: the radar tween first,
// then the slots and icons, then the nodes and the card data.
void RelicFloating::RemoveListener() {
  if (RaderCoolTime) tween::Kill(&RaderCoolTime->node());
  for (auto& slot : CardItems) slot.reset();
  for (auto& icon : AssistItems)
    if (icon) icon->Destroy();
  AssistItems.clear();
  // The children are copied first, since destroying one changes the list being walked.
  if (BuffRoot)
    for (auto& c : std::vector(BuffRoot->children())) c->DestroyNow();
  BuffRoot = {};
  AssisPreb.reset();
  m_RandCard.reset();
  UIBase::RemoveListener();
}

void RelicFloating::OnUpdate(float elapsed, float real_elapsed) {
  UIBase::OnUpdate(elapsed, real_elapsed);
  if (bPause) return;
  auto& run = GameApp::Models().runTime;
  run.BattleTime = std::max(0.f, run.BattleTime - elapsed);
  SetText(TimeText, run.GetBattleTime());
  // At zero the pause is set before the settlement is requested, so the next frame returns early
  // and does not request it again.
  if (run.BattleTime > 0) return;
  // The countdown's end is a success, as a jump would be.
  bPause = true;
  EventMgr::Dispatch(EventDefine::UI_RelicSettlement, 2);
}

void RelicFloating::UserRelicAddProp() {
  if (m_RandCard) m_RandCard->UserRelicAddProp();
}

void RelicFloating::ChangeForceShield(float fraction) {
  if (SliderMain) SliderMain->SetValueSilently(std::clamp(fraction, 0.f, 1.f));
}

glm::vec3 RelicFloating::GetDropPos() {
  // The position is worked out anew at each call; without the button the last known one is
  // returned.
  if (StoreBtn) DropPos = overlay::CanvasWorldPosition(StoreBtn->node());
  return DropPos;
}

void RelicFloating::SetWorldRelicInfo(std::shared_ptr<battle::WorldRelicInfo> info) {
  // Null is ignored to keep the record pointer valid for the unchecked reads elsewhere.
  if (info) worldRelicInfo = std::move(info);
}

void RelicFloating::ShowGems(bool shake) {
  if (GemLab) GemLab->SetNum(worldRelicInfo->GemNum, shake);
  for (auto& slot : CardItems)
    if (slot) slot->ShowAffordable(worldRelicInfo->GemNum);
}

void RelicFloating::BuyCard(int32_t index) {
  Click();
  auto& slot = *CardItems[static_cast<size_t>(index)];
  const int32_t price = slot.Price();
  // An exact balance is enough: 50 gems buy a card priced 50 and leave 0.
  if (worldRelicInfo->GemNum < price) {
    MessageBox::Instance().ShowTip("晶石不足!");
    return;
  }
  worldRelicInfo->GemNum -= price;
  // The sale may bring no replacement for this slot, so the card that stays must already be
  // cooling down.
  slot.ShowCoolTime();
  CardClick(index);
}

// A returned id of 0 or more goes into the sold slot, 0 leaving it empty. The two negative codes
// instead mean that some cards on offer no longer fit, so those slots are drawn again.
void RelicFloating::CardClick(int32_t index) {
  const RandCardData next = m_RandCard->SellCard(index);
  auto redraw = [this](auto&& pick) {
    for (int32_t i = 0; i < GameDef::m_SellCardNum; ++i) {
      auto& slot = *CardItems[static_cast<size_t>(i)];
      const RandCardData& shown = slot.Card();
      // Only cards at level 0, not owned yet, are replaced; upgrades of owned cards stay on sale.
      // SetItemData also restarts the cooldown of each slot it redraws.
      if (shown.CardId > 0 && shown.Lv == 0 && pick(shown)) slot.SetItemData(m_RandCard->GetRandomCard(i));
    }
  };
  if (next.CardId >= 0)
    CardItems[static_cast<size_t>(index)]->SetItemData(next);
  else if (next.CardId == RandCard::kNoNewCard)
    redraw([](const RandCardData&) { return true; });
  else if (next.CardId == RandCard::kNoNewTurret)
    redraw([](const RandCardData& card) { return card.IsTurret(); });
  RefreshOwnedRow();
  ShowGems(true);
}

void RelicFloating::OnPickUpItem(int32_t type, int32_t num) {
  // Types 0, 1 and 2 all add to the same gem balance; other pickups are ignored here.
  if (type < 0 || type > 2) return;
  worldRelicInfo->GemNum += num;
  ShowGems(true);
}

void RelicFloating::OnSearch() {
  if (worldRelicInfo->GemNum < m_SeachNum) {
    MessageBox::Instance().ShowTip(fmt::format("探索需要{}晶石！", m_SeachNum));
    return;
  }
  worldRelicInfo->GemNum -= m_SeachNum;
  ShowGems(true);
  // The disabled button is what prevents a second search during the cooldown.
  if (RaderBtn) RaderBtn->SetInteractable(false);
  if (RaderBtnImg) RaderBtnImg->color = {0.5f, 0.5f, 0.5f, 1};
  if (RaderCoolTime) {
    RaderCoolTime->fill_amount = 1;
    tween::Fill(*RaderCoolTime, 0, kRadarCoolTime)
        .SetEase(tween::Ease::Linear)
        .SetOwner(scope())
        .OnComplete([this] {
          if (RaderBtn) RaderBtn->SetInteractable(true);
          if (RaderBtnImg) RaderBtnImg->color = glm::vec4(1);
        });
  }
  EventMgr::Dispatch(EventDefine::SpaceCraftSeach);
}

void RelicFloating::OnStoreShake() {
  // A shake already running is left to finish instead of being overlaid by another, but the count
  // below rises for every event.
  if (!bShake && StoreBtn) {
    bShake = true;
    ShakeScale(StoreBtn->node(), 0.4f, {0.4f, 0.4f, 0}, 10).SetOwner(scope()).OnComplete([this] {
      bShake = false;
    });
  }
  ItemNum += 1;
  SetText(StoreNum, fmt::format("+{}", ItemNum));
}

void RelicFloating::OnMainSpaceCraftInit(battle::SpaceshipPropertyComp* comp) {
  SetShown(BoosBlood.get(), true);
  if (SliderMain) SliderMain->SetValueSilently(1);
  // Without a component or its item the name labels are blanked.
  const std::string name = comp && comp->SpaceShipItemInfo ? comp->SpaceShipItemInfo->GetName() : "";
  for (auto* label : TextMainName) SetText(label, name);
}

void RelicFloating::ShowPlayState(bool play) {
  // Set silently because this also runs in answer to UI_PlayWorld; raising the toggle's change
  // would send the event round again.
  if (TogPlay) TogPlay->SetOnSilently(play);
  if (TogOffImage) TogOffImage->color = play ? glm::vec4(0) : GameDef::IconColor;
}

void RelicFloating::OnPlayToggle(bool on) {
  if (!on) UIExtension::OpenUI("PlayWin");
  bPause = !on;
  ShowPlayState(on);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, on);
}

void RelicFloating::OnBtnPlay() {
  // The non-silent setter goes through OnPlayToggle, which clears the pause and tells the rest of
  // the game.
  if (TogPlay) TogPlay->SetOn(true);
}

}  // namespace kestrune
