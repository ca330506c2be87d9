#pragma once
// The relic craft's properties: its ship record plus pick-up radius, radar radius and speed,
// and the cards that raise them. A card carries the whole bonus of its level, so a higher card
// replaces the lower one's addition.
#include "battle/objects/entities/space_ship.h"
#include "model/items/item_property.h"

namespace kestrune {
class RandCardData;
}

namespace kestrune::battle {

class SpaceCraftPropertyComp : public SpaceshipPropertyComp {
 public:
  ItemProperty m_PickRadius{150, 0, 0};
  ItemProperty m_SeachRadius{150, 0, 0};
  ItemProperty m_Speed{60, 0, 0};

  void Init() override;
  void AddListener() override;
  void Clear() override;
  // Applies a bought card; after any card but a turret the owner hears CardChange.
  void UseCard(const RandCardData& card);
  void ctoe_CardDefenseChange(float defence);
  void ctoe_CardPickUpChange(float radius);
};

}  // namespace kestrune::battle
