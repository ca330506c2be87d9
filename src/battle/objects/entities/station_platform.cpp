/*
 * Builds the station and keeps its turrets and shield in step with the battle. OnInit turns the
 * template's markers into turret sites, BuildForceFields then sets up the bubble and sends the
 * simulation its two spheres, and the turrets of the station model go onto the sites last. arrSite
 * is the shared state: AddTurret puts turrets on its sites and ForEachTurret walks them to pass on
 * aiming events. OnImpregrableUsing raises attack and defense while its skill holds, takes the
 * bonus back at the end and reports both changes to the simulation.
 */
#include "battle/objects/entities/station_platform.h"

#include <algorithm>
#include <string>

#include "battle/bridge/command_help.h"
#include "battle/objects/entities/battle_components.h"
#include "battle/objects/entities/battle_objects.h"
#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/save_view.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/entities/turret_site.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/string_utils.h"
#include "model/hub/game_model.h"
#include "model/role/skill_model.h"

namespace kestrune::battle {

namespace {
constexpr glm::vec3 kSiteScale{10, 0.5f, 12};
constexpr glm::vec3 kEnemyAim{0, 5, -100};
// The shield bubble wraps the whole station, core and deck, as a low dome whose front edge
// sits where the swarm meets the shield; scales are in the bubble's turned frame.
constexpr glm::vec3 kBubbleCenter{0, 0, -9};
// BuildForceFields turns the bubble by -90 degrees about x, so local y runs along the depth and
// local z points up: 104 is the depth and 56 the height.
constexpr glm::vec3 kBubbleScale{140, 104, 56};
constexpr int kImpregnableSkill = 304;
constexpr int kImpregnableSigil = 16;
}  // namespace

const StationPlatfrom::FieldLayout& StationPlatfrom::FieldLayoutOf(int cameraId) {
  static const FieldLayout kLayouts[] = {
      {{-5, 0, -191}, 200, {-5, 0, -58.3f}, 75}, {{0, 0, -285}, 300, {0, 0, -129.2f}, 150},
      {{0, 0, -291}, 300, {0, 0, -132}, 150},    {{0, 0, -342}, 350, {0, 0, -129}, 150},
      {{0, 0, -394}, 400, {0, 0, -130}, 150},
  };
  // Ids 0 to 3 take their own row; a negative id or one above 3 falls to the last, so -1 and 7
  // both give the spheres of radius 400 and 150.
  return kLayouts[cameraId >= 0 && cameraId < 4 ? cameraId : 4];
}

StationPlatfrom::StationPlatfrom() {
  EntityGroup = "WeaponsPlatform";
  PrefabPath = Prefab;
}

void StationPlatfrom::Init() {
  EntityBase::Init();
  AddComponent<HightLightComponent>();
  m_CompFlame = AddComponent<CompFlame>();
}

void StationPlatfrom::AddListener() {
  Listen(scope(), EventDefine::ImpregrableUsing, this, &StationPlatfrom::OnImpregrableUsing);
  Listen(scope(), EventDefine::RecticleStation, this, &StationPlatfrom::OnRecticleStation);
  Listen(scope(), EventDefine::EtoCRecticlePosition, this, &StationPlatfrom::OnRecticlePosition);
}

void StationPlatfrom::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  scene::Node* node = SceneNode();
  node->SetName(std::to_string(Id));
  arrSite = {};
  if (scene::Node* root = node->FindDeep("SiteRoot")) {
    for (auto& marker : root->children()) {
      // Row and column are counted from the end: "Site_2_7" gives {-1, 2, 7}, hence row 2 and
      // column 7. A name with fewer than two parts leaves both at -1 and fails the range check,
      // which also keeps arrSite from being indexed out of bounds.
      auto parts = StringUtils::ToInts(marker->name(), "_", -1);
      // The prefix does not parse, the row and column do: "Site_2_7".
      int row = parts.size() >= 2 ? parts[parts.size() - 2] : -1;
      int column = parts.size() >= 2 ? parts.back() : -1;
      if (row < 0 || row >= GameDef::m_MaxTurretRow || column < 0 || column >= GameDef::m_MaxTurretColumn) {
        log::Error("station marker {} names no cell of the grid", marker->name());
        continue;
      }
      TurretSite* site = CreateSite(Id, eTurretSiteType::Station, 0);
      if (!site) continue;
      site->SetPosition(marker->WorldPosition());
      site->SetRotation(marker->WorldRotation());
      site->SetLocalScale(kSiteScale);
      site->SetParent(Id);
      arrSite[row][column] = site;
    }
  }
  BuildForceFields();
  auto& station = GameApp::Models().station;
  // The markers must all be read by now, since AddTurret needs the site of its cell and, for a
  // rocket, that of the cell to the right.
  for (int row = 0; row < GameDef::m_MaxTurretRow; ++row)
    for (int column = 0; column < GameDef::m_MaxTurretColumn; ++column)
      AddTurret(row, column, station.GetStationTurretID(row, column));
  EventMgr::Dispatch(EventDefine::TurretInitOK, false, Id);
}

void StationPlatfrom::BuildForceFields() {
  auto& station = GameApp::Models().station;
  station.StationId = Id;
  // Dynamic values are cleared first, so that a bonus left by the skill does not get into the
  // attack and defense read below.
  station.DynamicPropertyClean();
  forceField = CreateForceField();
  const FieldLayout& layout = FieldLayoutOf(TopCameraId());
  if (forceField) {
    forceField->SetRotation(glm::quat(glm::radians(glm::vec3(-90, 0, 0))));
    forceField->SetParentId(Id);
    forceField->SetParent(Id);
    forceField->SetPosition(kBubbleCenter);
    forceField->SetLocalScale(kBubbleScale);
  }
  for (auto [center, radius] :
       {std::pair{layout.center1, layout.radius1}, std::pair{layout.center2, layout.radius2}}) {
    auto& cmd = CommandHelp::Instance().Acquire<ctoe_ForceField>();
    cmd.Position = center;
    cmd.Radius = radius;
    cmd.ForceFieldComp = {};
    // OnImpregrableUsing gives SetBoost this same index, so the two must change together for the
    // skill's share to stay with the field's hits.
    cmd.ForceFieldComp.StatisticsIndex = GameDef::m_MaxTurreNum;
    cmd.ForceFieldComp.Id = Id;
    cmd.ForceFieldComp.Attack = station.GetAttack();
    cmd.ForceFieldComp.Defense = station.GetDefense();
    cmd.ForceFieldComp.Shield = static_cast<float>(station.GetShield());
    cmd.ForceFieldComp.DefScale = 1;
    CommandHelp::Instance().CToECommand(cmd);
  }
  auto& slot = GameApp::Models().runTime.ForceFieldStates[ForceFieldSlot];
  slot.IsEnable = true;
  slot.Pos = kEnemyAim;
  slot.ForceFieldId = Id;
}

void StationPlatfrom::AddTurret(int row, int column, uint64_t turretId) {
  // Ids 0 and 1 put no turret on the cell.
  if (turretId < 2) return;
  TurretSite* site = arrSite[row][column];
  TurretBase* turret = site ? CreateTurret(turretId) : nullptr;
  if (!turret) return;
  turret->SetSite(site->Id, {0, row, column});
  // A rocket stands between two cells: with sites at x 10 and 14 it goes to 12. Where there is no
  // site to the right, as in the last column, it is placed like any other turret.
  TurretSite* right = column + 1 < GameDef::m_MaxTurretColumn ? arrSite[row][column + 1] : nullptr;
  if (turret->IsRocket() && right) {
    glm::vec3 at = site->Position();
    at.x = (at.x + right->Position().x) * 0.5f;
    turret->SetPosition(at);
    // The right cell gets the id but no pointer: a tap there still finds the turret, while
    // ForEachTurret meets it just once. OnInit handles the right cell next, and the link lasts as
    // long as the saved id there is below 2.
    right->SetTurret(turret->Id, nullptr);
  } else {
    turret->SetPosition(site->Position() + glm::vec3(0, 0.1f, 0));
  }
  turret->SetRotation(site->Rotation());
  site->SetTurret(turret->Id, turret);
  turret->SetParent(Id);
}

void StationPlatfrom::Clear() {
  EntityBase::Clear();
  arrSite = {};
  forceField = nullptr;
  m_CompFlame = nullptr;
  bForceRun = false;
}

void StationPlatfrom::Bomb() {
  bForceRun = true;
  if (m_CompFlame) m_CompFlame->ShowFlame(1);
  EventMgr::Dispatch(EventDefine::ShowForceField, Id, false);
}

void StationPlatfrom::OnImpregrableUsing(uint64_t id, bool busing) {
  if (id != Id) return;
  auto& station = GameApp::Models().station;
  auto& figures = GameApp::Models().statistics;
  int sigil = 0;
  if (busing) {
    auto skill = GameApp::Models().skills.GetSkillItem(kImpregnableSkill);
    if (skill) {
      const float before = station.m_Attack.FinalVal();
      station.m_Attack.SetDynamicVal(station.m_Attack.PrimeVal() * skill->m_Param1[0].FinalVal() / 100);
      // The field's hits while the skill holds are its attack's: the part it added is the skill's.
      const float after = station.m_Attack.FinalVal();
      // A rise from 200 to 300 gives 1 - 200 / 300, so a third of the hits goes to the skill. With
      // no rise the share is 0.
      figures.SetBoost(GameDef::m_MaxTurreNum, after > before ? 1 - before / after : 0, kImpregnableSkill);
      station.m_Defense.SetDynamicVal(station.m_Defense.PrimeVal() * skill->m_Attack.FinalVal() / 100);
      const float restore = skill->m_Param1[1].FinalVal() / 100 * static_cast<float>(station.GetShield());
      // Only what fits under the full shield is credited: with a shield of 1000, 900 left and a
      // restore of 200, the credit is 100. The flicker event below carries the whole 200.
      figures.OnCredit(kImpregnableSkill,
                       std::min(restore, static_cast<float>(station.GetShield()) - station.CurForceShield),
                       -1);
      EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, Id, restore, false);
    }
    sigil = kImpregnableSigil;
  } else {
    station.DynamicPropertyClean();
    figures.SetBoost(GameDef::m_MaxTurreNum, 0, kImpregnableSkill);
  }
  // Sent at the start and at the end of the skill, after the values have changed, so that the
  // getters return the new ones. The shield passed is what is left, not the full one.
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_ChangeForceFiled>();
  cmd.ForceFiledId = Id;
  cmd.Attack = station.GetAttack();
  cmd.Defense = station.GetDefense();
  cmd.Shield = station.CurForceShield;
  cmd.Pos = glm::vec3(0);
  cmd.Radius = 300;
  cmd.sigil = sigil;
  cmd.busing = busing;
  CommandHelp::Instance().CToECommand(cmd);
}

template <class F>
void StationPlatfrom::ForEachTurret(F&& f) {
  for (auto& row : arrSite)
    for (TurretSite* site : row)
      if (site && site->Turret) f(*site->Turret);
}

void StationPlatfrom::OnRecticleStation(bool controlled) {
  ForEachTurret([&](TurretBase& t) { t.Dispatch(EntityEvent::RecticleTurret, controlled); });
}

void StationPlatfrom::OnRecticlePosition(EntityRef entity, glm::vec3 position) {
  ForEachTurret([&](TurretBase& t) { t.Dispatch(EntityEvent::RecticlePosition, entity, position); });
}

void SiteManager::Init() {
  stationPlatfrom = CreateStation();
  if (stationPlatfrom) stationPlatfrom->SetPosition(StationPosition);
}

uint64_t SiteManager::Id() const { return stationPlatfrom ? stationPlatfrom->Id : 0; }

}  // namespace kestrune::battle
