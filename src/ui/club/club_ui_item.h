#pragma once
// One offer of the club: a cell over one of the club's eighteen sale slots, with the item and
// its name, its price and currency, the purchases left, a sale badge and a buy (or, for
// resource offers, a free) button. The cell reads its slot afresh each time, since a refresh
// replaces the slots.
#include <memory>

#include "core/ui/listener_owner.h"
#include "model/items/item_enums.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune {

class ClubUIItem : public ListenerOwner {
 public:
  enum class Row { Res = 0, Weapon = 3, Market = 6 };
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Club/SellItem";

  ClubUIItem(scene::Node* parent, Row row, int index);
  ~ClubUIItem();
  ClubUIItem(const ClubUIItem&) = delete;
  ClubUIItem& operator=(const ClubUIItem&) = delete;

  // The cell's position in its row.
  static glm::vec2 Position(Row row, int index);
  // The currency of cell `index` of a row, and the price of its slot.
  static eItemType GetPriceType(Row row, int index);
  static int32_t PriceOf(Row row, int index, int32_t quality, int32_t count, int32_t weaponValid,
                         float discount);
  // The weapon badge's tenths; 10 hides the badge.
  static float BadgeOf(int index, float discount);

  void SetInfo();
  void SetBuyButton();
  void OnBuy();
  void OnBuyFree();
  int Slot() const { return static_cast<int>(row_) + index_; }

  int32_t Price = 0;

 protected:
  scene::Node* ListenRoot() const override { return node_.get(); }

 private:
  Row row_;
  int index_;
  scene::NodeRef node_;
  std::unique_ptr<UI_RewardItem> reward_;
};

}  // namespace kestrune
