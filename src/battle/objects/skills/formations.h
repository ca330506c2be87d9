#pragma once
// The formations (zhenfa) of the role and the station. Each time a formation's cool-down runs
// out its object appears at a fixed place for the formation's life time and posts the attack
// the simulation makes. The ShiXiang formation travels up the approach, moved by the
// simulation; the ZhuXian formation hangs over the field and rains copies of its parts.
#include <memory>

#include "battle/bridge/components/links.h"
#include "battle/objects/skills/skill_object.h"
#include "model/items/small_items.h"

namespace kestrune::battle {

enum class eZhenfaType : int { ZhuXian = 1000, ShiXiang = 1100 };

class ZhenfaBase : public SkillObject {
 public:
  std::shared_ptr<ZhenFaItemInfo> ZhenfaInfo;

  // The formation in a slot: below three the role's, from three the station's; none for an
  // empty slot.
  static std::shared_ptr<ZhenFaItemInfo> SlotFormation(int index);
  void Clear() override;

 protected:
  // Created with the slot index; afterwards the config id is the formation's item id.
  void Init() override;
};

class ShiXiangZhen : public ZhenfaBase {
 public:
  static constexpr glm::vec3 Place{0, 10, 0};
  static constexpr float Speed = 100;
  ShiXiangZhenComp Comp;  // shared with the simulation, which moves this object through it

  void OnInit(const std::any& userData) override;
  void Clear() override;
  void UseZhenfa();

 protected:
  void Init() override;
};

class ZhuXianZhen : public ZhenfaBase {
 public:
  static constexpr glm::vec3 Place{0, 50, 130};
  void OnInit(const std::any& userData) override;
  void OnHide(bool shutdown, const std::any& userData) override;
  void UseZhenfa();
};

// Makes the object of the formation in slot `index`; null for an empty slot or another id.
ZhenfaBase* CreateZhenfa(int index);

}  // namespace kestrune::battle
