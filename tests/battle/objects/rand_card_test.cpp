// The relic run's card shop over the game's card table.
#include "battle/objects/worlds/rand_card.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct CardShop : BattleFixture {
  Scope s;
  std::vector<RandCardData> announced;
  CardShop() {
    Listen(s, EventDefine::UseCardChange, [this](const RandCardData* c) { announced.push_back(*c); });
  }
  static int Count(const std::vector<RandCardData>& list, int id, int lv) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](auto& c) { return c.CardId == id && c.Lv == lv; }));
  }
  // In the pool or on sale.
  static int Offered(const RandCard& shop, int id, int lv) {
    return Count(shop.randCardDatas, id, lv) +
           Count(std::vector<RandCardData>(shop.SellCards.begin(), shop.SellCards.end()), id, lv);
  }
  // Puts a card on sale in `slot` and buys it.
  static RandCardData Buy(RandCard& shop, RandCardData card, int slot = 0) {
    shop.SellCards[slot] = card;
    return shop.SellCard(slot);
  }
};

TEST_F(CardShop, APoolOfEveryCardAndTheBonusCardsOnlyAsUpgrades) {
  const size_t rows = config.Tables().TbCardData().DataList().size();
  RandCard plain;
  EXPECT_EQ(plain.randCardDatas.size(), rows);
  EXPECT_TRUE(
      std::all_of(plain.randCardDatas.begin(), plain.randCardDatas.end(), [](auto& c) { return c.Lv == 0; }));
  EXPECT_TRUE(plain.UseCardDatas.empty());

  game->runTime.bRelicAddProp = true;
  RandCard bonus;
  ASSERT_EQ(bonus.UseCardDatas.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bonus.UseCardDatas[k], RandCardData(200 + k, 0, static_cast<eCardType>(k + 1)));
    EXPECT_EQ(Count(bonus.randCardDatas, 200 + k, 1), 1);
    EXPECT_EQ(Count(bonus.randCardDatas, 200 + k, 0), 0);
  }
  bonus.UserRelicAddProp();
  EXPECT_EQ(announced.size(), 3u);
}

TEST_F(CardShop, APurchaseTakesEffectFirstThenOffersTheNextLevel) {
  RandCard shop;
  size_t ownedWhenAnnounced = 99;
  Listen(s, EventDefine::UseCardChange,
         [&](const RandCardData*) { ownedWhenAnnounced = shop.UseCardDatas.size(); });
  const size_t pool = shop.randCardDatas.size();
  RandCardData next = Buy(shop, {203, 0, eCardType::CraftSpeed});
  EXPECT_EQ(ownedWhenAnnounced, 0u);
  EXPECT_EQ(shop.UseCardDatas, (std::vector<RandCardData>{{203, 0, eCardType::CraftSpeed}}));
  EXPECT_EQ(Offered(shop, 203, 1), 1);  // in the pool, or drawn straight back into the slot
  EXPECT_GT(next.CardId, 0);            // the slot's next card, drawn out of the pool
  EXPECT_EQ(shop.SellCards[0], next);
  EXPECT_EQ(shop.randCardDatas.size(), pool);  // one in, one drawn
  for (int lv = 1; lv <= 3; ++lv) Buy(shop, {203, lv, eCardType::CraftSpeed});
  EXPECT_EQ(shop.UseCardDatas[0].Lv, 3);
  EXPECT_EQ(Offered(shop, 203, 4), 0);  // nothing beyond the top level
  EXPECT_EQ(shop.CardNum, 1);
}

TEST_F(CardShop, TheNinthNewCardAndTheSixthTurretCloseTheirOffers) {
  RandCard shop;
  const int turrets[] = {100, 101, 102, 103, 104};
  for (int id : turrets) EXPECT_GT(Buy(shop, {id, 0, eCardType::Turret}).CardId, -1);
  EXPECT_EQ(Buy(shop, {105, 0, eCardType::Turret}).CardId, RandCard::kNoNewTurret);
  EXPECT_FALSE(std::any_of(shop.randCardDatas.begin(), shop.randCardDatas.end(),
                           [](auto& c) { return c.IsTurret() && c.Lv == 0; }));
  Buy(shop, {200, 0, eCardType::Attack});
  Buy(shop, {201, 0, eCardType::CoolTime});
  EXPECT_EQ(Buy(shop, {202, 0, eCardType::CraftDefence}).CardId, RandCard::kNoNewCard);
  EXPECT_EQ(shop.CardNum, 9);
  EXPECT_TRUE(
      std::all_of(shop.randCardDatas.begin(), shop.randCardDatas.end(), [](auto& c) { return c.Lv > 0; }));
}

TEST_F(CardShop, ABoughtTurretReturnsToThePoolUnlessItIsOnOffer) {
  RandCard shop;
  shop.randCardDatas.clear();
  Buy(shop, {100, 0, eCardType::Turret});
  // Its upgrade and the turret once more, one of them drawn into the slot.
  EXPECT_EQ(Offered(shop, 100, 1), 1);
  EXPECT_EQ(Offered(shop, 100, 0), 1);
  shop.randCardDatas.clear();
  shop.SellCards[3] = {101, 0, eCardType::Turret};
  Buy(shop, {101, 0, eCardType::Turret});
  EXPECT_EQ(Count(shop.randCardDatas, 101, 0), 0);  // slot 3 still shows it new
  EXPECT_EQ(Count(shop.randCardDatas, 101, 1), 0);  // its upgrade went straight into slot 0
  EXPECT_EQ(shop.SellCards[0], RandCardData(101, 1, eCardType::Turret));
  // Two copies owned: an upgrade raises the first one a level below it.
  shop.UseCardDatas = {{102, 1, eCardType::Turret}, {102, 0, eCardType::Turret}};
  shop.AddUseCard({102, 1, eCardType::Turret}, 0);
  EXPECT_EQ(shop.UseCardDatas[0].Lv, 1);
  EXPECT_EQ(shop.UseCardDatas[1].Lv, 1);
}

}  // namespace
}  // namespace kestrune::battle
