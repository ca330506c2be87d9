/*
 * Runs the relic run's card shop. Init fills the pool with every table card at level 0; a slot
 * draws a card out of the pool, and buying it records it as owned and puts its next level into the
 * pool before the slot draws again. New cards count towards the run's limits, upgrades do not, and
 * reaching a limit clears the level-0 cards it concerns from the pool.
 */
#include "battle/objects/worlds/rand_card.h"

#include <algorithm>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"

namespace kestrune {

namespace {
// The event carries the card's address, so a listener must copy whatever it wants to keep.
void Announce(const RandCardData& card) { EventMgr::Dispatch(EventDefine::UseCardChange, &card); }

// Removes, from the last to the first, every pool record that `drop` picks.
template <class F>
void DropFromPool(std::vector<RandCardData>& pool, F drop) {
  // Going backwards, an erase shifts only records that were already tested, so none is skipped.
  for (size_t i = pool.size(); i-- > 0;)
    if (drop(pool[i])) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
}
}  // namespace

void RandCard::Init() {
  TurretNum = CardNum = 0;
  randCardDatas.clear();
  UseCardDatas.clear();
  SellCards.fill({});
  for (const auto& row : GameApp::Config().Tables().TbCardData().DataList())
    randCardDatas.emplace_back(row.Id, 0, static_cast<eCardType>(row.Type));
  InitUserCard();
}

// Owns cards 200 to 202 at level 0 with types Attack, CoolTime and CraftDefence, without counting
// them in CardNum. Their pool records rise to level 1, so the pool must be filled first.
void RandCard::InitUserCard() {
  if (!GameApp::Models().runTime.bRelicAddProp) return;
  for (int k = 0; k < 3; ++k) {
    UseCardDatas.emplace_back(200 + k, 0, static_cast<eCardType>(k + 1));
    auto it = std::find_if(randCardDatas.begin(), randCardDatas.end(),
                           [k](const RandCardData& c) { return c.CardId == 200 + k; });
    if (it != randCardDatas.end()) ++it->Lv;
  }
}

RandCardData RandCard::GetRandomCard(int index) {
  if (randCardDatas.empty()) return {};
  const auto at = static_cast<size_t>(math::SharedRandom().Range(0, static_cast<int>(randCardDatas.size())));
  RandCardData card = randCardDatas[at];
  SellCards[static_cast<size_t>(index)] = card;
  randCardDatas.erase(randCardDatas.begin() + static_cast<std::ptrdiff_t>(at));
  return card;
}

RandCardData RandCard::SellCard(int index) {
  const RandCardData card = SellCards[static_cast<size_t>(index)];
  Announce(card);
  if (card.Lv > 0) {
    // Added before the draw, so the card's next level can turn up in this very slot.
    AddUseCard(card, index);
    return GetRandomCard(index);
  }
  ++CardNum;
  if (card.IsTurret()) ++TurretNum;
  // Tested before the turret limit: when one purchase reaches both, this marker is returned, and
  // the reset drops new turrets along with the other new cards.
  if (CardNum == GameDef::m_CardAssistNum) {
    ResetRandList();
    AddUseCard(card, index);
    return {kNoNewCard, 0, eCardType::Turret};
  }
  if (card.IsTurret() && TurretNum == GameDef::m_CardTurretNum) {
    RemoveAllRandTurret();
    AddUseCard(card, index);
    return {kNoNewTurret, 0, eCardType::Turret};
  }
  AddUseCard(card, index);
  return GetRandomCard(index);
}

// Buying a card at level 2 raises the first owned copy at level 1 and puts level 3 into the pool;
// a level 3 card adds nothing further. SellCard must have updated the counters by now, since they
// decide whether a turret may return as new.
void RandCard::AddUseCard(const RandCardData& card, int index) {
  if (card.Lv > 0) {
    auto owned = std::find_if(UseCardDatas.begin(), UseCardDatas.end(), [&](const RandCardData& c) {
      return c.CardId == card.CardId && c.Lv == card.Lv - 1;
    });
    if (owned != UseCardDatas.end()) {
      owned->Lv = card.Lv;
      owned->Type = card.Type;
    }
  } else {
    UseCardDatas.push_back(card);
  }
  if (card.Lv >= kMaxLevel) return;
  randCardDatas.emplace_back(card.CardId, card.Lv + 1, card.Type);
  if (!card.IsTurret()) return;
  if (CardNum >= GameDef::m_CardAssistNum || TurretNum >= GameDef::m_CardTurretNum) return;
  // The same turret may be bought again, unless it is already on offer.
  const auto isNew = [&](const RandCardData& c) { return c.CardId == card.CardId && c.Lv == 0; };
  // The slot being sold is left out, as it still holds the card just bought and would wrongly
  // count as an offer.
  for (int i = 0; i < GameDef::m_SellCardNum; ++i)
    if (i != index && isNew(SellCards[static_cast<size_t>(i)])) return;
  if (std::any_of(randCardDatas.begin(), randCardDatas.end(), isNew)) return;
  randCardDatas.emplace_back(card.CardId, 0, card.Type);
}

void RandCard::ResetRandList() {
  DropFromPool(randCardDatas, [](const RandCardData& c) { return c.Lv == 0; });
}

void RandCard::RemoveAllRandTurret() {
  DropFromPool(randCardDatas, [](const RandCardData& c) { return c.IsTurret() && c.Lv == 0; });
}

void RandCard::UserRelicAddProp() {
  // Listeners must not add or remove owned cards during this loop, which walks the list itself.
  for (const auto& card : UseCardDatas) Announce(card);
}

}  // namespace kestrune
