/*
 * Routes each cast from its trigger to a battle object, a shield event or a simulation command.
 * Casts pass through EnableAndUseSkill first and go no further if it refuses. Aimed manual casts
 * post a ray and finish in OnEcsUseSkill when the answer comes back. Automatic casts form a loop:
 * OnSkill_CD fills the queue, Update asks for targets for its head, and OnEcsAutoSkill casts,
 * waits or moves the shield to the back.
 */
#include "battle/objects/skills/skill_manager.h"

#include <cmath>
#include <string>

#include "battle/bridge/command_help.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/entities/turret_site.h"
#include "battle/objects/skills/formations.h"
#include "battle/objects/skills/sigil_skills.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "platform/scene/camera.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

namespace {

constexpr int kImpregnable = static_cast<int>(eSkillType::Impregnable);
constexpr int kEnergyBurn = static_cast<int>(eSkillType::EnergyBurn);
constexpr int kTimeField = static_cast<int>(eSkillType::TimeField);

// Ids outside this range, such as 300, are still used and counted by the cast methods, but create
// nothing in the battle.
bool IsBattleSkill(int id) { return id >= 301 && id <= 310; }

// Costs are compared as whole numbers: 30.8 counts as 30.
float Cost(const SkillItemInfo& s) { return std::trunc(s.m_LingLi.FinalVal()); }

}  // namespace

void SkillManager::Init() {
  curSkillId_ = -1;
  AddListener();
  Restart();
}

void SkillManager::AddListener() {
  // The listeners are tied to this scope. Destroy drops it, and another Init replaces it instead
  // of adding a second set.
  listen_ = std::make_unique<Scope>();
  Scope& s = *listen_;
  Listen(s, EventDefine::Ecs_UseSkill, this, &SkillManager::OnEcsUseSkill);
  Listen(s, EventDefine::SkillLock_Single, this, &SkillManager::OnEcsAutoSkill);
  Listen(s, EventDefine::UI_SelSkill, this, &SkillManager::OnSelSkill);
  Listen(s, EventDefine::UI_UnSelSkill, this, &SkillManager::OnUnSelSkill);
  Listen(s, EventDefine::Skill_CD, this, &SkillManager::OnSkill_CD);
  Listen(s, EventDefine::Use_ZhenFa, this, &SkillManager::OnUseZhenFa);
  Listen(s, EventDefine::SigilSkill, this, &SkillManager::OnUseSigilSkill);
}

// Clears the timers and the queue only; the selected skill and the listeners stay as they are.
void SkillManager::Restart() {
  GlobalCD = 0;
  TrySkilldt = 0;
  QueueSkill.clear();
}

// Manual aiming is off while automatic casting is on. The shield is left out because it is cast on
// an entity, through OnUseImpregnableSkill.
bool SkillManager::IsEnableSkill(int skillid) const {
  return !GameApp::Models().setting.IsAutoSkill() && skillid > 300 && skillid != kImpregnable;
}

// The cool-down is checked first, so the role is not asked to use a skill that is still cooling.
// Callers must stop on false, before they count or create anything.
bool SkillManager::EnableAndUseSkill(int skillid) {
  auto& models = GameApp::Models();
  if (models.skills.IsCoolTime(skillid)) return false;
  return models.role.UseSkill(skillid);
}

void SkillManager::AutoSkillSelect(int skillid) {
  curSkillId_ = skillid;
  EventMgr::Dispatch(EventDefine::UI_AutoSkillSelect, skillid);
}

void SkillManager::Statistics(int skillid) {
  int slot = skillid - 301 + GameDef::m_StatisticsSkillOffset;
  GameApp::Models().statistics.Fire(slot, std::to_string(slot), skillid, 0);
}

void SkillManager::UseSkill(int skillid, glm::vec3 fromPos, glm::vec3 toPos) {
  if (!EnableAndUseSkill(skillid)) return;
  Statistics(skillid);
  if (!IsBattleSkill(skillid)) return;
  if (skillid == kEnergyBurn) return CreateEnergyBurn();
  if (skillid == kTimeField) return CreateTimeField();
  if (skillid == kImpregnable) return;
  // Only the ray is sent here. The object is made later, in OnEcsUseSkill, once the simulation has
  // answered with a point.
  auto& c = CommandHelp::Instance().Acquire<ctoe_UseSkill>();
  c.SkillId = skillid;
  c.FromPos = fromPos;
  c.ToPos = toPos;
  CommandHelp::Instance().CToECommand(c);
}

void SkillManager::OnEcsUseSkill(int skillid, glm::vec3 point) {
  // A point of exactly zero counts as no point, so nothing is created.
  if (point == glm::vec3(0)) {
    log::Warn("{}--OnEcsUseSkill------------float3({}f, {}f, {}f)", skillid, point.x, point.y, point.z);
    return;
  }
  EntityExtension::CreateSkill(skillid, point);
}

void SkillManager::OnSelSkill(int skillid) {
  // The selection is recorded even if the immediate cast below is refused.
  curSkillId_ = skillid;
  if (skillid != kEnergyBurn && skillid != kTimeField) return;
  if (!EnableAndUseSkill(skillid)) return;
  Statistics(skillid);
  if (skillid == kEnergyBurn)
    CreateEnergyBurn();
  else
    CreateTimeField();
}

void SkillManager::OnUnSelSkill(int skillid) {
  // Only the current skill can be deselected: after selecting 301 and then 302, a late deselect of
  // 301 leaves 302 selected.
  if (skillid == curSkillId_) curSkillId_ = -1;
}

void SkillManager::CreateEnergyBurn() {
  auto* cameras = GameApp::Installed().camera;
  EntityBase* look = cameras ? cameras->GetLookEntity() : nullptr;
  // Without an entity to look from, the origin and the +z axis stand in, which puts the burn at
  // (0, 0, 130) in the top view.
  glm::vec3 at = look ? look->Position() : glm::vec3(0);
  glm::vec3 forward = look && look->SceneNode() ? look->SceneNode()->Forward() : glm::vec3(0, 0, 1);
  bool top = !cameras || cameras->CurCameraType == eCameraType::Top;
  EntityExtension::CreateSkill(kEnergyBurn, at + forward * (top ? 130.f : 120.f));
}

void SkillManager::CreateTimeField() {
  auto* cameras = GameApp::Installed().camera;
  scene::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  glm::vec3 point(0);
  float scale = 1;
  if (camera) {
    // The clock shows as wide as most of the screen from every camera. From the top it lies
    // on the approach at the ships' height, halfway between the station and the top bar;
    // behind a ship or a turret it stands a little way in front of the camera.
    constexpr float kFlight = 25, kHalfWidth = 0.34f, kModelRadius = 56;
    glm::vec2 size = camera->screen;
    float w = static_cast<float>(static_cast<int>(size.x) / 2);
    // Row 0 means no placement: a camera type not handled below leaves the field at the origin
    // with scale 1.
    float row = 0, depth = 80;
    switch (cameras->CurCameraType) {
      case eCameraType::Top: {
        row = 0.64f * size.y;
        scene::Ray ray = camera->ScreenToRay({w, row});
        float down = -ray.direction.y;
        // Dividing by the downward part gives the distance along the ray to the flight height, and
        // the dot product turns it into depth along the camera's axis. From height 125 with down
        // 0.5 that is 200 along the ray, and with a dot of 0.9 a depth of 180. A ray that is
        // nearly level or points up would give a huge or negative depth, so the default of 80
        // stays.
        if (down > 0.05f)
          depth = (ray.origin.y - kFlight) / down * glm::dot(ray.direction, camera->node().Forward());
        break;
      }
      case eCameraType::Ship:
        row = 0.35f * size.y;
        break;
      case eCameraType::Turret:
        row = 0.3f * size.y;
        break;
      default:
        break;
    }
    if (row > 0) {
      point = camera->ScreenToWorld({w, row, depth});
      // The rim lies 34 percent of the screen width to the side at the same depth. If that is 28
      // world units, the scale is 28 / 56 = 0.5.
      glm::vec3 rim = camera->ScreenToWorld({w + kHalfWidth * size.x, row, depth});
      scale = glm::length(rim - point) / kModelRadius;
    }
  }
  if (EntityBase* field = EntityExtension::CreateSkill(kTimeField, point)) field->SetLocalScale(scale);
}

void SkillManager::Shield(uint64_t ownerId, bool allToo, bool stationToo) {
  auto& models = GameApp::Models();
  float life = 0;
  if (auto shield = models.skills.GetSkillItem(kImpregnable)) life = shield->m_LifeTime.FinalVal();
  if (allToo) EventMgr::Dispatch(EventDefine::AllImpregrableForceField, life);
  // The station replaces whatever owner was passed, which is why AutoUseSkill can pass 0.
  if (stationToo) ownerId = models.station.StationId;
  EventMgr::Dispatch(EventDefine::ImpregrableForceField, ownerId, life);
}

void SkillManager::OnUseImpregnableSkill(EntityBase& selEntity) {
  if (!EnableAndUseSkill(kImpregnable)) return;
  // A turret stands for what carries it, through its site.
  EntityBase* owner = &selEntity;
  // Climbs from turret to site to carrier. A step that finds nothing keeps the entity reached so
  // far, so the shield still gets an owner.
  if (auto* turret = dynamic_cast<TurretBase*>(owner)) {
    if (EntityBase* site = EntityExtension::GetEntity(turret->SiteId)) owner = site;
  }
  if (auto* site = dynamic_cast<TurretSite*>(owner)) {
    if (EntityBase* carrier = site->GetSiteParrent()) owner = carrier;
  }
  bool all = GameApp::Models().dynamic.IsAllShield();
  Shield(owner->Id, all, all);
}

void SkillManager::OnSkill_CD(std::shared_ptr<SkillItemInfo> info) {
  // A button of a bar this battle no longer shows queues nothing.
  if (!info || GameApp::Models().skills.GetIndex(info->m_SkillData().Id) < 0) return;
  // Duplicates are recognised by the same shared item, not by id.
  for (auto& q : QueueSkill)
    if (q == info) return;
  QueueSkill.push_back(info);
  // Only a skill that lands at the head is announced; a later one waits until PopHead or Update
  // reaches it.
  if (QueueSkill.size() == 1) AutoSkillSelect(info->m_SkillData().Id);
}

void SkillManager::Update(float dt) {
  auto& models = GameApp::Models();
  if (!models.setting.IsAutoSkill() || !EntityExtension::IsWorldRun()) return;
  // Both timers stand still while automatic casting is off or the world is paused. GlobalCD counts
  // from the last cast or skip, TrySkilldt from the last target request.
  GlobalCD += dt;
  TrySkilldt += dt;
  if (GlobalCD < AutoCastInterval) return;
  // Removes heads that are cooling again, for instance after a cast by hand. Cooling entries
  // further back stay until they reach the front.
  while (!QueueSkill.empty() && models.skills.IsCoolTime(QueueSkill.front()->m_SkillData().Id))
    QueueSkill.pop_front();
  if (QueueSkill.empty()) return;
  const auto& head = *QueueSkill.front();
  AutoSkillSelect(head.m_SkillData().Id);
  // A head that costs too much holds its place; cheaper skills behind it do not overtake.
  if (models.role.CurLingLi() < Cost(head) || TrySkilldt < TargetRequestInterval) return;
  TrySkilldt = 0;
  auto& c = CommandHelp::Instance().Acquire<ctoe_SkillLock_Single>();
  c.SkillLockComp = {};
  c.SkillLockComp.SkillID = head.m_SkillData().Id;
  CommandHelp::Instance().CToECommand(c);
}

// Rules are tried in order and the first match decides. Group 0 within 300 wins for every skill,
// and the shield then has its own, tighter limits. From 80 percent lingli any group will do, 0
// before 1 before 2. Below that, group 2 must be larger the farther away it is: 10 at 90 are a
// target, 4 at 70 are not.
std::optional<glm::vec3> SkillManager::AutoTarget(const EcsSkillLock& l, float lingliProgress) {
  const int n0 = l.Num0, n1 = l.Num1, n2 = l.Num2;
  const float z0 = l.Position0.z, z1 = l.Position1.z, z2 = l.Position2.z;
  if (n0 >= 1 && z0 <= 300) return l.Position0;
  if (l.SkillID == kImpregnable) {
    if ((n1 >= 2 && z1 <= 155) || (n1 == 1 && z1 <= 30)) return l.Position1;
    if ((n2 >= 4 && z2 <= 100) || (n2 >= 3 && z2 <= 60) || (n2 >= 2 && z2 <= 40) || (n2 >= 1 && z2 <= 20))
      return l.Position2;
    return std::nullopt;
  }
  if (lingliProgress >= FullLingli) {
    if (n0 > 0) return l.Position0;
    if (n1 > 0) return l.Position1;
    if (n2 > 0) return l.Position2;
    return std::nullopt;
  }
  if ((n1 >= 2 && z1 <= 200) || (n1 == 1 && z1 <= 100)) return l.Position1;
  // Close in, a lone ship is not worth the lingli.
  if (n2 >= 1 && z2 <= 40) return n2 >= 2 ? std::optional(l.Position2) : std::nullopt;
  if (z2 > 40 && ((n2 >= 3 && z2 <= 60) || (n2 >= 5 && z2 <= 80) || (n2 >= 10 && z2 <= 100) ||
                  (n2 >= 15 && z2 <= 200) || (n2 >= 20 && z2 <= 300) || n2 >= 50))
    return l.Position2;
  return std::nullopt;
}

void SkillManager::OnEcsAutoSkill(const EcsSkillLock* lock) {
  if (!lock) return;
  auto target = AutoTarget(*lock, GameApp::Models().role.GetLingqiProgress());
  if (target) return AutoUseSkill(lock->SkillID, *target);
  // Other skills without a target stay at the head and are asked about again by Update. The shield
  // steps aside so it does not block them.
  if (lock->SkillID == kImpregnable) JumpAutoUseSkill();
}

void SkillManager::PopHead() {
  if (!QueueSkill.empty()) QueueSkill.pop_front();
  if (!QueueSkill.empty()) AutoSkillSelect(QueueSkill.front()->m_SkillData().Id);
}

void SkillManager::JumpAutoUseSkill() {
  // Restarts the cast interval, so the next head is not asked about at once.
  GlobalCD = 0;
  if (QueueSkill.empty()) return;
  auto skipped = QueueSkill.front();
  PopHead();
  // The local copy keeps the item through the pop: shield, A, B becomes A, B, shield. A lone entry
  // goes straight back in.
  QueueSkill.push_back(skipped);
}

void SkillManager::AutoUseSkill(int skillid, glm::vec3 pos) {
  // On refusal the queue and timers stay untouched, and Update sorts out the head.
  if (!EnableAndUseSkill(skillid)) return;
  GlobalCD = 0;
  PopHead();
  Statistics(skillid);
  if (!IsBattleSkill(skillid)) return;
  if (skillid == kImpregnable) return Shield(0, GameApp::Models().dynamic.IsAllShield(), true);
  if (skillid == kEnergyBurn) return CreateEnergyBurn();
  if (skillid == kTimeField) return CreateTimeField();
  OnEcsUseSkill(skillid, pos);
}

void SkillManager::OnUseZhenFa(int index) { CreateZhenfa(index); }

void SkillManager::OnUseSigilSkill(int id, int location, glm::vec3 point, float value) {
  CastSigilSkill(id, location, point, value);
}

}  // namespace kestrune::battle
