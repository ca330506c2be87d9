/*
 * Shows one slot of the club and sells it. The stock lives in the archive's slot, not here:
 * SetInfo draws the item, and SetBuyButton draws the stock, the price and the buttons from that
 * slot. SetBuyButton also stores the Price that OnBuy later checks and charges, so it has to run
 * after every change of the count. Both ways of buying lower the count, redraw, and then put the
 * item in the bag.
 */
#include "ui/club/club_ui_item.h"

#include <cmath>

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

ClubModel& Club() { return GameApp::Models().club; }
BagModel& Bag() { return GameApp::Models().bag; }

constexpr float kCellStep = 350, kMarketRowStep = 580;

}  // namespace

ClubUIItem::ClubUIItem(scene::Node* parent, Row row, int index) : row_(row), index_(index) {
  node_ = hub::Instantiate(kAsset, parent);
  // Without a node the buttons are never wired, and SetInfo and SetBuyButton return at once.
  if (!node_) return;
  node_->scale = glm::vec3(1);
  if (auto* rect = node_->Get<widgets::Rect>()) rect->SetAnchoredPosition(Position(row, index));
  hub::SetActive(node_->FindDeep("BtnVideo"), false);
  SetInfo();
  OnClick("BtnBuy", [this] { OnBuy(); });
  OnClick("BtnFree", [this] { OnBuyFree(); });
}

ClubUIItem::~ClubUIItem() {
  // The reward cell hangs below the item's node, so it is destroyed before that node.
  if (reward_) reward_->Destroy();
  if (node_) node_->Destroy();
}

// Three columns stand around the middle at x -350, 0 and 350. Only the Market wraps into further
// rows: index 4 is column 1 of row 1, at (0, -900).
glm::vec2 ClubUIItem::Position(Row row, int index) {
  auto i = static_cast<float>(index);
  if (row != Row::Market) return {i * kCellStep - kCellStep, -380};
  return {static_cast<float>(index % 3) * kCellStep - kCellStep,
          static_cast<float>(index / 3) * -kMarketRowStep - 320};
}

// The Market takes energy for index 0, metal for 1 to 3 and diamonds from 4 on; Weapon takes
// energy for index 0 and metal after it. Res falls through to energy, but SetBuyButton returns
// before asking for it.
eItemType ClubUIItem::GetPriceType(Row row, int index) {
  if (row == Row::Market && index >= 4) return eItemType::Diamond;
  if ((row == Row::Market && index >= 1) || (row == Row::Weapon && index >= 1)) return eItemType::Metal;
  return eItemType::Energy;
}

int32_t ClubUIItem::PriceOf(Row row, int index, int32_t quality, int32_t count, int32_t weaponValid,
                            float discount) {
  // Each step of quality triples the base: quality 2 gives 9000 for Weapon and 18000 otherwise.
  int32_t base =
      static_cast<int32_t>(std::pow(3.0f, static_cast<float>(quality))) * (row == Row::Weapon ? 1000 : 2000);
  if (row == Row::Weapon) {
    // At quality 2 the first weapon costs 4500 and the others 90000. While the sale is valid, the
    // discount counts in tenths: 8 makes these 3600 and 72000.
    int32_t price = index == 0 ? base / 2 : base * 10;
    if (weaponValid > 0) price = static_cast<int32_t>(discount * static_cast<float>(price) / 10.0f);
    return price;
  }
  // From index 6 the price depends on quality alone, so quality 3 costs 60 however many are left.
  if (index >= 6) return quality * 30 - 30;
  // Indexes 4 and 5 cost 10, a small number because GetPriceType changes to diamonds at 4.
  int32_t p = index == 0 ? base : index <= 2 ? base * 10 : index == 3 ? 50000 : 10;
  // Each piece below m_ClubMarkCount adds a tenth of the starting price: with two fewer, 50000
  // becomes 60000.
  float rise = static_cast<float>(GameDef::m_ClubMarkCount - count) / 10.0f + 1.0f;
  return static_cast<int32_t>(rise * static_cast<float>(p));
}

// The first weapon's badge is halved because PriceOf starts it from half the base. The result is
// cut, not rounded, to one decimal: a discount of 7.5 gives 3.75 and shows 3.7.
float ClubUIItem::BadgeOf(int index, float discount) {
  float badge = index == 0 ? discount * 0.5f : discount;
  return std::trunc(badge * 10.0f) / 10.0f;
}

void ClubUIItem::SetInfo() {
  if (!node_) return;
  const GArch::ArchClubItem& slot = Club().m_ArchClub().items(Slot());
  hub::SetActive(node_->FindDeep("ImgSale"), row_ == Row::Weapon && index_ == 0);
  // The old cell is destroyed before a new one is made, so a repeated call does not stack two in
  // the holder.
  if (reward_) reward_->Destroy();
  reward_.reset();
  if (scene::Node* holder = hub::FindNode(node_.get(), "RewardItem"))
    if (scene::Node* cell = hub::Instantiate(GameDef::RewardItemPrefab, holder))
      reward_ = std::make_unique<UI_RewardItem>(
          cell, RewardItemInfo(slot.id(), slot.quality(), slot.level(), slot.num()), true);
  if (auto* name = hub::Find<widgets::Label>(node_.get(), "ItemName")) {
    name->SetText(ItemRow(slot.id()).Name);
    name->color = GameDef::GetQualityColor(slot.quality());
  }
  SetBuyButton();
}

void ClubUIItem::SetBuyButton() {
  scene::Node* root = node_.get();
  if (!root) return;
  const GArch::ArchClubItem& slot = Club().m_ArchClub().items(Slot());
  hub::SetActive(root->FindDeep("CountRoot"), slot.count() > 1);
  hub::SetText(root, "TextCount", std::to_string(slot.count()));
  auto* buy = hub::Find<widgets::Button>(root, "BtnBuy");
  auto* free = hub::Find<widgets::Button>(root, "BtnFree");
  // Res slots are free and can be claimed only at a count of exactly 1. The early return leaves
  // Price untouched, as these slots have none.
  if (row_ == Row::Res) {
    if (buy) buy->node().SetActive(false);
    if (free) {
      free->node().SetActive(true);
      free->SetInteractable(slot.count() == 1);
    }
    hub::SetActive(root->FindDeep("SellOut"), slot.count() != 1);
    hub::SetActive(root->FindDeep("ResNum"), false);
    hub::SetActive(root->FindDeep("ResImage"), false);
    return;
  }
  if (free) free->node().SetActive(false);
  if (buy) {
    buy->node().SetActive(true);
    buy->SetInteractable(slot.count() > 0);
  }
  hub::SetActive(root->FindDeep("SellOut"), slot.count() <= 0);
  const GArch::ArchClub& club = Club().m_ArchClub();
  float discount = Club().GetWeaponDisCount();
  Price = PriceOf(row_, index_, slot.quality(), slot.count(), club.weaponvalid(), discount);
  eItemType currency = GetPriceType(row_, index_);
  SetItemSprite(hub::Find<widgets::Image>(root, "ResImage"),
                "Item_" + std::to_string(static_cast<int>(currency)));
  if (row_ == Row::Weapon) {
    // The badge gives the price in tenths, so 5 means half price. Outside the sale the first
    // weapon keeps its 5, while 10 is full price and hides the tag. This overrides what SetInfo
    // set for ImgSale on Weapon slots.
    float badge = club.weaponvalid() > 0 ? BadgeOf(index_, discount) : (index_ == 0 ? 5.0f : 10.0f);
    hub::SetActive(root->FindDeep("ImgSale"), badge != 10.0f);
    hub::SetText(root, "TextDiscount", fmt::format("{}折", badge));
  }
  hub::SetText(root, "ResNum", ToolsUtils::AmountText(Price));
}

void ClubUIItem::OnBuy() {
  // A reference into the archive itself, so lowering the count below changes the stored stock.
  GArch::ArchClubItem& slot = *Club().m_ArchClub().mutable_items(Slot());
  if (slot.count() <= 0) return;
  const GArch::BasicResources& res = Bag().BasicRes();
  // Each case returns before charging when the resource falls short, which leaves the count and
  // the bag as they were.
  switch (GetPriceType(row_, index_)) {
    case eItemType::Diamond:
      if (res.mdiamond() < Price) return MessageBox::Instance().ShowTip("所需钻石不足！");
      Bag().ChangeBasicRes(eItemType::Diamond, -Price, false, false);
      break;
    case eItemType::Metal:
      if (res.mmetal() < Price) return MessageBox::Instance().ShowTip("所需合金不足！");
      // This form takes the amounts by position, energy first and metal second.
      Bag().ChangeBasicRes(0, -Price, 0, false, true);
      break;
    default:
      if (res.menergy() < Price) return MessageBox::Instance().ShowTip("所需灵能不足！");
      Bag().ChangeBasicRes(-Price, 0, 0, false, true);
      break;
  }
  slot.set_count(slot.count() - 1);
  // Copied before the redraw and the grant, so that both the bag and the tracking event get the
  // item as it was sold.
  GArch::ArchClubItem bought = slot;
  // Works out Price again from the lowered count, so the next Market purchase below index 6 is
  // charged the raised price.
  SetBuyButton();
  Bag().CreateItem(bought.id(), bought.num(), bought.level(), bought.quality(), true, true, 0);
  EventMgr::Dispatch(EventDefine::Sdk_TrackEvent, std::string(GameDef::TrackEvent_BuyItem),
                     GameDef::GetBuyItemInfo(bought.id()));
}

void ClubUIItem::OnBuyFree() {
  GArch::ArchClubItem& slot = *Club().m_ArchClub().mutable_items(Slot());
  if (slot.count() != 1) return;
  SoundExtension::PlayClick(GameApp::Sound());
  // The count drops to 0 before the item is granted, so another tap stops at the check above.
  slot.set_count(0);
  GArch::ArchClubItem claimed = slot;
  SetBuyButton();
  Bag().CreateItem(claimed.id(), claimed.num(), claimed.level(), claimed.quality(), true, true, 0);
}

}  // namespace kestrune
