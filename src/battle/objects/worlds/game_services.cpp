/*
 * Answers the simulation's questions from the running game. GameSimulationServices hands out
 * callbacks that look up models, settings and tables when they are called, so a changed setting
 * counts without making the simulation anew. The camera helpers go from a turret's id through its
 * site to the station or ship that carries it, and a missing link gives null or false.
 */
#include "battle/objects/worlds/game_services.h"

#include <array>

#include "battle/objects/bullets/bullets.h"
#include "battle/objects/entities/save_view.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/turrets/turrets.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "model/hub/game_model.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {
namespace {

// The time sigil's skill, whose attack percent is the extra damage of a fired Chrono.
constexpr int kChronoSigilSkill = 382;

// The sigil of kind k as the result system reads it, or null when this battle has none.
const SigilRule* Sigil(int k) {
  // One static slot per kind lets the rule be returned by pointer. The next call for the same kind
  // overwrites it, so a caller should read it at once and not keep it.
  static std::array<SigilRule, 8> rules;
  auto& sigils = GameApp::Models().dynamic.sigilDatas;
  // Kind 0 has no rule, and eight slots leave 1 to 7 as the highest possible range, less if the
  // battle's list is shorter.
  if (k <= 0 || k >= int(sigils.size()) || k >= int(rules.size())) return nullptr;
  const SigilInfo& s = sigils[size_t(k)];
  rules[size_t(k)] = {s.attackpercent.FinalVal(),
                      s.attackpercent.PrimeVal(),
                      s.triggerNum.FinalVal(),
                      s.lifetime.FinalVal(),
                      s.cooltime.FinalVal(),
                      s.triggerSkill,
                      s.bSkill};
  return &rules[size_t(k)];
}

// Sparks are too small to read from the top view once the station has grown past step 3.
bool ShowHit() {
  auto& models = GameApp::Models();
  if (!models.setting.IsShowHit()) return false;
  auto* camera = GameApp::Installed().camera;
  // At step 4 the top view hides sparks while the turret view shows them; up to step 3 both show
  // them. With no camera installed only the step decides.
  return (camera && camera->CurCameraType != eCameraType::Top) || models.guide.CameraId <= 3;
}

void ShowEffect(const SceneEffect& fx) {
  if (EffectBase* effect = CreateEffect(fx.path, fx.group, fx.life)) {
    effect->SetPosition(fx.position);
    effect->SetLocalScale(fx.scale);
  }
  // A negative sound type means a silent effect. The sound does not depend on the effect object
  // and plays even when none was created.
  if (fx.sound_type >= 0 && GameApp::Installed().sound)
    SoundExtension::PlayExplode(GameApp::Sound(), eSoundExplodeType(fx.sound_type), fx.sound);
}

// Null also for an entity that is no player turret, so callers need a single test.
PlayerTurret* Turret(uint64_t id) { return dynamic_cast<PlayerTurret*>(EntityExtension::GetEntity(id)); }

}  // namespace

SimulationHooks GameSimulationServices() {
  SimulationHooks h;
  h.battle.station = [] {
    auto& station = GameApp::Models().station;
    return DestroyEntitySystem::Station{station.StationId, station.GetShield()};
  };
  ResultServices& r = h.battle.results;
  r.role_level = [] { return RoleLevel(); };
  r.show_hp_tip = [] { return GameApp::Models().setting.ArchSetting().bshowhptip(); };
  r.show_explode = [] { return GameApp::Models().setting.IsShowExplode(); };
  r.show_hit = &ShowHit;
  r.sigil = &Sigil;
  // Without the skill item the extra damage is 0 percent.
  r.chrono_percent = [] {
    const SigilSkillItemInfo* chrono = GameApp::Models().skills.GetSigilSkillItemInfo(kChronoSigilSkill);
    return chrono ? chrono->m_AttackPercent.FinalVal() : 0.f;
  };
  r.effect = &ShowEffect;
  h.fire.bullet_row = [](int id) -> const cfg::BulletData* {
    return GameApp::Config().Tables().TbBulletData().GetOrDefault(id);
  };
  h.skills.skill_item = [](int id) -> SkillItemInfo* {
    return GameApp::Models().skills.GetSkillItem(id).get();
  };
  h.skills.count_cast = [](int slot) { GameApp::Models().statistics.Bullet(slot); };
  return h;
}

// Views other than turret, top and ship have no target here, and both halves of the result are
// then null.
CameraManager::LookTarget LookAt(eCameraType view, uint64_t id) {
  EntityBase* e = nullptr;
  if (view == eCameraType::Turret) {
    PlayerTurret* turret = Turret(id);
    e = turret ? turret->GetTurretParrent() : nullptr;
  } else if (view == eCameraType::Top || view == eCameraType::Ship) {
    e = EntityExtension::GetEntity(id);
  }
  return {e, e ? e->SceneNode() : nullptr};
}

bool TurretOnShip(uint64_t id) {
  PlayerTurret* turret = Turret(id);
  // The cast also fails on a null carrier, so a turret without a site counts as not on a ship.
  return turret && dynamic_cast<SpaceShipBase*>(turret->GetTurretParrent());
}

}  // namespace kestrune::battle
