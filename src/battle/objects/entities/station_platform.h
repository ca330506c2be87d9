#pragma once
// The player's station in a wave battle: a platform with a 3 × 8 grid of turret sites read
// from its template's markers, the turrets of the save on them, a shield bubble and two
// simulation spheres that take the enemies' hits. It burns when its shield is gone.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "core/def/game_def.h"
#include "core/entity/entity_base.h"
#include "core/events/game_types.h"

namespace kestrune::battle {

class TurretSite;
class ForceField;
class CompFlame;

class StationPlatfrom : public EntityBase {
 public:
  static constexpr const char* Prefab = "Assets/Res/HotRes/WeaponsPlatForm/Prefabs/WeaponsPlatform";
  // The force-field slot of the station among those the enemy guns aim at.
  static constexpr int ForceFieldSlot = 8;

  // The simulation's shield spheres by the station's stage of growth (4 stands for any larger).
  struct FieldLayout {
    glm::vec3 center1;
    float radius1;
    glm::vec3 center2;
    float radius2;
  };
  static const FieldLayout& FieldLayoutOf(int cameraId);

  StationPlatfrom();
  std::array<std::array<TurretSite*, GameDef::m_MaxTurretColumn>, GameDef::m_MaxTurretRow> arrSite{};
  ForceField* forceField = nullptr;
  CompFlame* m_CompFlame = nullptr;

  void Init() override;
  void AddListener() override;
  void OnInit(const std::any& user_data) override;
  void Clear() override;

  // The shield is gone: the wreck burns on after the battle stops and the bubble hides.
  void Bomb();

 private:
  void BuildForceFields();
  void AddTurret(int row, int column, uint64_t turretId);
  void OnImpregrableUsing(uint64_t id, bool busing);
  void OnRecticleStation(bool controlled);
  void OnRecticlePosition(EntityRef entity, glm::vec3 position);
  template <class F>
  void ForEachTurret(F&& f);
};

// Creates the station of a wave battle and gives its id to those who ask.
class SiteManager {
 public:
  static constexpr glm::vec3 StationPosition{0, 0, -18};
  StationPlatfrom* stationPlatfrom = nullptr;
  void Init();
  uint64_t Id() const;
};

}  // namespace kestrune::battle
