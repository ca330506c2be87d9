/*
 * Turns a bought card into bonuses on the craft's properties and passes the result on. A
 * UseCardChange event reaches UseCard, which looks up the card's row, sets the matching bonus,
 * sends a command to the simulation for defence or pick-up, and then tells the owner.
 */
#include "battle/objects/relic/craft_property.h"

#include "battle/bridge/command_help.h"
#include "battle/objects/worlds/rand_card.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_base.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/space_ship_item_info.h"

namespace kestrune::battle {

void SpaceCraftPropertyComp::Init() {
  SpaceshipPropertyComp::Init();
  m_PickRadius = {150, 0, 0};
  m_SeachRadius = {150, 0, 0};
  m_Speed = {60, 0, 0};
}

void SpaceCraftPropertyComp::AddListener() {
  Listen(scope(), EventDefine::UseCardChange, [this](const RandCardData* card) {
    if (card) UseCard(*card);
  });
}

// Runs Init again so that card bonuses from one run do not carry over into the next.
void SpaceCraftPropertyComp::Clear() {
  SpaceshipPropertyComp::Clear();
  Init();
}

void SpaceCraftPropertyComp::UseCard(const RandCardData& card) {
  const auto* row = GameApp::Config().Tables().TbCardData().GetOrDefault(card.CardId);
  // The card level indexes Param1, so an unknown card or a level outside the row changes nothing
  // and raises no CardChange.
  if (!row || card.Lv < 0 || card.Lv >= int(row->Param1.size())) return;
  float p = float(row->Param1[size_t(card.Lv)]);
  switch (card.Type) {
    case eCardType::CraftDefence:
      if (SpaceShipItemInfo) {
        auto& defence = SpaceShipItemInfo->m_Defense;
        defence.SetAddVal(p / 100 * defence.PrimeVal());
        ctoe_CardDefenseChange(defence.FinalVal());
      }
      break;
    case eCardType::CraftSpeed:
      // The value is a percentage of the prime value: 20 on a speed of 60 gives an addition of 12.
      m_Speed.SetAddVal(p / 100 * m_Speed.PrimeVal());
      break;
    case eCardType::SeachRadius:
      m_SeachRadius.SetAddVal(p / 100 * m_SeachRadius.PrimeVal());
      break;
    case eCardType::PickUpRadius:
      m_PickRadius.SetAddVal(m_PickRadius.PrimeVal() * p / 100);
      ctoe_CardPickUpChange(m_PickRadius.FinalVal());
      break;
    default:
      break;
  }
  // Sent after the switch because MainSpaceCraftMove answers CardChange by reading the new
  // m_Speed.
  if (card.Type != eCardType::Turret && owner()) owner()->Dispatch(EntityEvent::CardChange, &card);
}

void SpaceCraftPropertyComp::ctoe_CardDefenseChange(float defence) {
  auto& cmd = CommandHelp::Instance().Acquire<::kestrune::battle::ctoe_CardDefenseChange>();
  cmd.m_Defense = defence;
  CommandHelp::Instance().CToECommand(cmd);
}

void SpaceCraftPropertyComp::ctoe_CardPickUpChange(float radius) {
  auto& cmd = CommandHelp::Instance().Acquire<::kestrune::battle::ctoe_CardPickUpChange>();
  cmd.m_PickRadius = radius;
  CommandHelp::Instance().CToECommand(cmd);
}

}  // namespace kestrune::battle
