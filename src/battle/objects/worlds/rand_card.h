#pragma once
// The relic run's card shop: the pool of cards that may still be offered, the six sale slots,
// the cards owned and the run's limits (nine new cards, six of them turrets). A purchase
// raises UseCardChange before the shop's lists change; the craft applies the card's effect.
#include <array>
#include <cstdint>
#include <vector>

#include "core/def/game_def.h"

namespace kestrune {

enum class eCardType : int32_t {
  Turret = 0,
  Attack = 1,
  CoolTime = 2,
  CraftDefence = 3,
  CraftSpeed = 4,
  SeachRadius = 5,
  PickUpRadius = 6
};

class RandCardData {
 public:
  RandCardData() = default;
  RandCardData(int32_t id, int32_t lv, eCardType type) : CardId(id), Lv(lv), Type(type) {}
  void CopyData(const RandCardData& other) { *this = other; }
  bool IsTurret() const { return Type == eCardType::Turret; }
  friend bool operator==(const RandCardData&, const RandCardData&) = default;

  int32_t CardId = 0;  // 0: none; -2 and -1 mark the limits a purchase reached
  int32_t Lv = 0;      // 0: a new card; 1 to 3: the upgrade to that level
  eCardType Type = eCardType::Turret;
};

class RandCard {
 public:
  static constexpr int32_t kMaxLevel = 3;
  // Markers SellCard returns: no new card, or no new turret card, can be offered any more.
  static constexpr int32_t kNoNewCard = -2, kNoNewTurret = -1;

  RandCard() { Init(); }
  void Init();
  // The three bonus cards a video bought, owned from the start and offered only as upgrades.
  void InitUserCard();
  // Draws the next card of a slot out of the pool; none when the pool is empty.
  RandCardData GetRandomCard(int index);
  // Buys what slot `index` offers (the price is paid by then); the slot's next card or a marker.
  RandCardData SellCard(int index);
  void AddUseCard(const RandCardData& card, int index);
  void ResetRandList();
  void RemoveAllRandTurret();
  // The owned cards take effect, as when the battle begins.
  void UserRelicAddProp();

  std::vector<RandCardData> randCardDatas;
  std::vector<RandCardData> UseCardDatas;
  std::array<RandCardData, GameDef::m_SellCardNum> SellCards{};
  int32_t TurretNum = 0;
  int32_t CardNum = 0;
};

}  // namespace kestrune
