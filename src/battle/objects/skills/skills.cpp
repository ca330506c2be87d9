/*
 * Casts skills: finds the player's skill info, shows the prefab and hands the effect to the
 * simulation as a command. Init looks up skillInfo, OnInit casts once it is there, and Clear drops
 * it. A Cast mostly sizes the visual, then calls UseSkill, which fills a command and sends it
 * through CommandHelp. Blades and side tornadoes get visuals and commands of their own. The shield
 * and the burn write to the shared run-time model instead, so their Clear has to undo what their
 * start did.
 */
#include "battle/objects/skills/skills.h"

#include <array>
#include <cmath>
#include <vector>

#include "archive/archives_mgr.h"
#include "battle/bridge/command_help.h"
#include "battle/objects/entities/timed_effect.h"
#include "battle/systems/enemies/rotations.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "model/hub/game_model.h"
#include "model/items/turret_item_info.h"
#include "platform/math/random.h"
#include "platform/scene/camera.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

namespace {

// Acquires a command and fills the fields the skill commands share; the caller adds its own and
// sends it. SkillInfo comes from a plain pointer, which does not keep the info alive.
template <class C>
C& Command(const SkillBase& skill, int id, glm::vec3 pos) {
  auto& c = CommandHelp::Instance().Acquire<C>();
  c.SkillId = id;
  c.pos = pos;
  c.SkillInfo = skill.skillInfo.get();
  return c;
}

glm::quat Euler(glm::vec3 degrees) { return enemies::Euler(glm::radians(degrees)); }

// Carries a blade's visual along its flight while the battle runs.
class CompFlight : public ComponentBase {
 public:
  glm::vec3 m_Velocity{0};
  void Update(float dt) override {
    if (EntityExtension::IsWorldRun()) owner()->SetPosition(owner()->Position() + m_Velocity * dt);
  }
};

TimerComponent* Timers() { return GameApp::Installed().timer; }

// Side tornadoes by their count.
std::vector<float> SideAngles(float k) {
  if (k == 2) return {-45, 45};
  if (k == 3) return {-60, 0, 60};
  if (k == 5) return {-80, -40, 0, 40, 80};
  return {};
}

// -1 means no timer. The id is looked up first because a repeated timer may have run out by
// itself, and it is reset so that a second call does nothing.
void CancelTimer(int& id) {
  if (id >= 0 && Timers() && Timers()->IsExistTimer(id)) Timers()->CancelTimer(id);
  id = -1;
}

void PauseTimer(int id, bool run) {
  if (id < 0 || !Timers() || !Timers()->IsExistTimer(id)) return;
  if (run)
    Timers()->ResumeTimer(id);
  else
    Timers()->PauseTimer(id);
}

}  // namespace

void SkillBase::Init() {
  SkillObject::Init();
  // This skill is not looked up among the player's: it builds its own record, at level 1. The info
  // is given a plain pointer to that record, so ownRecord_ has to live as long as skillInfo.
  if (ConfigId == static_cast<int>(eSkillType::Energize)) {
    ownRecord_ = std::make_unique<GArch::ArchSkillItem>();
    ownRecord_->set_skillid(ConfigId);
    ownRecord_->set_level(1);
    ownRecord_->set_maxlevel(0);
    ownRecord_->set_practicetime(-1);
    ownRecord_->set_battleindex(-1);
    skillInfo = std::make_shared<SkillItemInfo>(GameApp::Config().Tables(), ownRecord_.get());
  } else {
    skillInfo = GameApp::Models().skills.GetSkillItem(ConfigId);
  }
  if (!skillInfo) {
    log::Error("skill {}: the player has no such skill", ConfigId);
    return;
  }
  Use(std::string(GameDef::SkillPrefabPath), skillInfo->m_SkillData().Prefab,
      skillInfo->m_LifeTime.FinalVal());
}

void SkillBase::OnInit(const std::any& userData) {
  SkillObject::OnInit(userData);
  // Param and SkillId read skillInfo unchecked, so nothing may cast without it.
  if (skillInfo) Cast(PointOf(userData).value_or(Position()));
}

void SkillBase::Clear() {
  SkillObject::Clear();
  // The info goes before the record it may point into.
  skillInfo.reset();
  ownRecord_.reset();
}

void TheForceBurstSkill::Cast(glm::vec3 target) {
  UseSkill(target);
  const auto* step = GameApp::Models().guide.CurStepInfo();
  if (step && step->Id == GuideStep) EventMgr::Dispatch(EventDefine::GuidePointClick);
}

void TheForceBurstSkill::UseSkill(glm::vec3 pos) {
  CommandHelp::Instance().CToECommand(Command<ctoe_UseTheForceBurstSkill>(*this, SkillId(), pos));
}

void SwordslashSkill::Init() {
  SkillBase::Init();
  TimerID = -1;
}

void SwordslashSkill::Cast(glm::vec3 target) { UseSkill(target); }

void SwordslashSkill::UseSkill(glm::vec3 target) {
  childIndex = 0;
  speed = Speed;
  auto* cameras = GameApp::Installed().camera;
  StartPos =
      (cameras ? cameras->GetSkillFiringPoint() : std::nullopt).value_or(target + glm::vec3(0, 10, -200));
  EndPos = target;
  glm::vec3 way = target - StartPos;
  // Dir is a velocity, not a unit vector. A target on the start point gives no direction, so the
  // blades fly along +z and the normalize below still has a length to divide by.
  Dir = glm::dot(way, way) > 0 ? glm::normalize(way) * speed : glm::vec3(0, 0, speed);
  Dirquat = glm::quatLookAtLH(glm::normalize(Dir), glm::vec3(0, 1, 0));
  int n = static_cast<int>(Param(1));
  // More blades spread wider: 20 blades give 4 degrees either way on each axis.
  range = n / 10.f * 2;
  if (!Timers()) {
    log::Error("swordslash: no timers");
    return;
  }
  Timers()->AddRepeatedTimer(TimerID, 100, n, [this] { CreateChildSkill(); });
}

void SwordslashSkill::CreateChildSkill() {
  glm::vec3 start = StartPos;
  glm::quat turn{1, 0, 0, 0};
  if (childIndex > 0) {
    // The seed joins the object's Id with the blade's index, so the spread depends on those two
    // alone and differs from blade to blade.
    math::Random random(Id * 131 + static_cast<uint64_t>(childIndex));
    turn = Euler({random.Range(-range, range), random.Range(-range, range), random.Range(-range, range)});
    start += 10.f * random.InsideUnitSphere();
  }
  glm::vec3 velocity = turn * Dir;
  // The visual flies at the velocity the command carries. If it cannot be made, the command below
  // is still sent, so the simulation's blade does not depend on it.
  if (EntityBase* blade = TimedEffect::Create(EnergyShotPrefab, "EnergyShot", 2)) {
    blade->SetPosition(start);
    blade->SetRotation(Dirquat);
    blade->SetLocalScale(Param(0));
    if (auto* move = blade->AddComponent<CompFlight>()) move->m_Velocity = velocity;
  }
  ++childIndex;
  auto& c = Command<ctoe_UseSwordslashSkill>(*this, SkillId(), start);
  c.velocity = velocity;
  CommandHelp::Instance().CToECommand(c);
}

void SwordslashSkill::OnPlayWorld(bool brun) {
  SkillBase::OnPlayWorld(brun);
  PauseTimer(TimerID, brun);
}

void SwordslashSkill::RemoveListener() {
  SkillBase::RemoveListener();
  // The timer's callback uses this object, so it must end before the object is reused or gone.
  CancelTimer(TimerID);
}

void CrushingSkill::Cast(glm::vec3 target) {
  SetLocalScale(Param(0));
  SetRotation(glm::quat(1, 0, 0, 0));
  UseSkill(target);
}

void CrushingSkill::OnUpdate(float elapsed, float realElapsed) {
  SkillBase::OnUpdate(elapsed, realElapsed);
  if (!SceneNode() || !EntityExtension::IsWorldRun()) return;
  SetRotation(Rotation() * glm::angleAxis(glm::radians(SpinDegreesPerSecond * elapsed), glm::vec3(0, 1, 0)));
}

void CrushingSkill::UseSkill(glm::vec3 pos) {
  CommandHelp::Instance().CToECommand(Command<ctoe_UseCrushingSkill>(*this, SkillId(), pos));
}

// Does what the other skills do in Cast, which this class leaves empty: the effect needs an owner
// to protect, not a target point.
void ImpregnableSkill::UsertSkill(uint64_t uid) {
  UserID = uid;
  // The armour rings the owner's bubble, whatever its size.
  for (auto& [id, e] : EntityExtension::DicEntity()) {
    // A field at scale 55 over RingDiameter 110 gives the armour scale 0.5. Without a matching
    // field the scale stays as it was.
    auto* field = dynamic_cast<ForceField*>(e.get());
    if (field && field->ParentId == uid && field->SceneNode())
      SetLocalScale(field->SceneNode()->scale.x / RingDiameter);
  }
  using_ = true;
  GameApp::Models().runTime.UseImpregnableSkill(uid);
  EventMgr::Dispatch(EventDefine::ImpregrableUsing, uid, true);
}

void ImpregnableSkill::Clear() {
  SkillBase::Clear();
  // Keeps Clear from withdrawing a protection that UsertSkill did not start. The closing event
  // goes out only when DeleteImpregnableSkill returns true.
  if (!using_) return;
  using_ = false;
  if (GameApp::Models().runTime.DeleteImpregnableSkill(UserID))
    EventMgr::Dispatch(EventDefine::ImpregrableUsing, UserID, false);
}

void EnergyBurnSkill::Cast(glm::vec3 target) { UsingSkill(true); }

void EnergyBurnSkill::Clear() {
  SkillBase::Clear();
  if (using_) UsingSkill(false);
}

// EnergyBurnSkillNum counts the burns alive. With two, the first to end takes it from 2 to 1 and
// returns, so the turrets stay buffed; the second takes it to 0 and goes on to strip them.
void EnergyBurnSkill::UsingSkill(bool buse) {
  auto& models = GameApp::Models();
  int& count = models.runTime.EnergyBurnSkillNum;
  using_ = buse;
  if (buse) {
    ++count;
  } else {
    // A restart may have reset the count already.
    if (count > 0) --count;
    if (count > 0) return;  // another burn still runs
  }
  auto& bag = models.bag;
  auto apply = [&](uint64_t id) {
    if (id <= 1) return;
    if (auto turret = bag.GetTurret(id)) DynamicBuff(*turret, buse);
  };
  for (int r = 0; r < GameDef::m_MaxTurretRow; ++r)
    for (int c = 0; c < GameDef::m_MaxTurretColumn; ++c) apply(models.station.GetStationTurretID(r, c));
  const auto& slots = GameApp::Archives().Data()->mstation().m_spaceships();
  for (int i = 0; i < std::min<int>(slots.size(), GameDef::m_MaxShipRow * GameDef::m_MaxShipColumn); ++i) {
    if (slots[i] <= 1) continue;
    auto ship = bag.GetSpaceShip(slots[i]);
    if (!ship) continue;
    const auto& rec = ship->m_ArchSpaceShipItem();
    for (int t = 0; t < std::min(rec.mturrets_size(), 4); ++t) apply(rec.mturrets(t));
    for (int t = 0; t < std::min(rec.moriginalturrets_size(), GameDef::m_MaxShipTurretNum); ++t)
      apply(rec.moriginalturrets(t));
  }
}

void EnergyBurnSkill::DynamicBuff(TurretItemInfo& turret, bool buse) {
  auto& statistics = GameApp::Models().statistics;
  if (!buse) {
    statistics.SetBoost(turret.LocationIndex(), 0, static_cast<int>(eSkillType::EnergyBurn));
    return turret.DynamicPropertyClean();
  }
  auto burn = GameApp::Models().skills.GetSkillItem(static_cast<int>(eSkillType::EnergyBurn));
  if (!burn) return;
  // Read before the new values are set, as the statistics below compare the rate before and after.
  const float attack = turret.m_Attack.FinalVal(), cool = turret.m_CoolTime.FinalVal();
  // The additions are percentages of PrimeVal, not of the buffed value, so setting them again does
  // not compound them. An attack of 200 with a burn of 50 gets 100; a cool time of 5 with a
  // parameter of 20 gets -1.
  turret.m_Attack.SetDynamicVal(turret.m_Attack.PrimeVal() * (burn->m_Attack.FinalVal() / 100));
  turret.m_CoolTime.SetDynamicVal(turret.m_CoolTime.PrimeVal() * (burn->m_Param1[0].FinalVal() / -100));
  // Critical strike rises with the burn, as its card promises.
  turret.m_CriticalStrike.SetDynamicVal(turret.m_CriticalStrike.PrimeVal() *
                                        (burn->m_Param1[1].FinalVal() / 100));
  // Damage goes with attack times fire rate; the burn's part of it is what it added.
  const float before = cool > 0 ? attack / cool : 0;
  const float after =
      turret.m_CoolTime.FinalVal() > 0 ? turret.m_Attack.FinalVal() / turret.m_CoolTime.FinalVal() : 0;
  // If attack over cool time goes from 50 to 80, the share is 1 - 50 / 80 = 0.375.
  statistics.SetBoost(turret.LocationIndex(), after > before ? 1 - before / after : 0,
                      static_cast<int>(eSkillType::EnergyBurn));
}

void DivisionSkill::Init() {
  SkillBase::Init();
  blookat = true;
}

void DivisionSkill::Cast(glm::vec3 target) {
  scene::Node* node = SceneNode();
  TransSkill1 = node ? node->FindDeep("skill1") : nullptr;
  TransSkill2 = node ? node->FindDeep("skill2") : nullptr;
  float p = Param(0);
  if (auto* make = TransSkill1 ? TransSkill1->Get<MultipleObjectsMake>() : nullptr)
    make->m_randomScale.x = p * 3;
  if (auto* make = TransSkill2 ? TransSkill2->Get<MultipleObjectsMake>() : nullptr) {
    make->m_randomPos = {30 * p, 5 * p, 5 * p};
    make->m_randomScale.x = p;
    make->m_randomScale.y = 0.8f * p;
    double count = (static_cast<double>(skillInfo->m_LifeTime.FinalVal()) - 0.7) * 50;
    // Converting a double outside int's range is undefined, so a life that is infinite, not a
    // number or too long gives INT32_MIN, and a negative count makes no batches. A life of 2.7 s
    // gives (2.7 - 0.7) * 50 = 100.
    make->m_makeCount = std::isfinite(count) && count < 2147483647.0 ? static_cast<int>(count) : INT32_MIN;
  }
  UseSkill(target);
}

void DivisionSkill::Clear() {
  // MultipleObjectsMake resets its count when enabled but keeps its copies, so a visual shown
  // again would still carry the old ones. This runs first, while the references still lead to the
  // parts.
  for (auto* t : {TransSkill1.get(), TransSkill2.get()})
    if (auto* make = t ? t->Get<MultipleObjectsMake>() : nullptr) make->DestroyCopies();
  SkillBase::Clear();
  TransSkill1 = TransSkill2 = nullptr;
}

void DivisionSkill::UseSkill(glm::vec3 pos) {
  auto& c = Command<ctoe_UseDivisionSkill>(*this, SkillId(), pos);
  c.rotation = Rotation();
  CommandHelp::Instance().CToECommand(c);
}

void SpaceRiftSkill::Init() {
  SkillBase::Init();
  blookat = true;
}

void SpaceRiftSkill::Cast(glm::vec3 target) {
  SetLocalScale(Param(0));
  UseSkill(target);
}

void SpaceRiftSkill::LookatCamera() {
  auto* cameras = GameApp::Installed().camera;
  scene::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!camera) return;
  glm::vec3 at = Position();
  glm::vec3 look = camera->node().WorldPosition();
  // Only the bearing comes from the camera; the rise is a fixed 10. A camera 100 away on the
  // ground plane tilts the rift up by about 5.7 degrees.
  glm::vec3 to{look.x - at.x, 10, look.z - at.z};
  SetRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
}

void SpaceRiftSkill::UseSkill(glm::vec3 pos) {
  auto& c = Command<ctoe_UseSpaceRiftSkill>(*this, SkillId(), pos);
  c.quaternion = Rotation();
  CommandHelp::Instance().CToECommand(c);
}

void TimeFieldSkill::Cast(glm::vec3 target) {
  auto& c = CommandHelp::Instance().Acquire<ctoe_UseSkill>();
  c.SkillId = static_cast<int>(eSkillType::TimeField);
  CommandHelp::Instance().CToECommand(c);
}

void TornadoSkill::Cast(glm::vec3 target) {
  SetLocalScale(Param(0));
  UseSkill(target);
}

void TornadoSkill::UseSkill(glm::vec3 target) {
  // The main tornado's command sets neither EntityObj nor MoveSpeed; the side tornadoes' commands
  // set both.
  CommandHelp::Instance().CToECommand(Command<ctoe_UseTornadoSkill>(*this, SkillId(), target));
  float k = Param(2);
  if (k <= 0) return;
  for (float angle : SideAngles(k)) CreateChildSkill(target, angle);
}

void TornadoSkill::CreateChildSkill(glm::vec3 target, float angle) {
  // The simulation moves the visual until its tornado ends, a frame after the cast; the visual
  // outlives it.
  EntityBase* side =
      TimedEffect::Create(SideTornadoPrefab, "SkillTornado", skillInfo->m_LifeTime.FinalVal() + 0.5f);
  if (side) {
    side->SetPosition(target);
    side->SetLocalScale(Param(0));
  }
  auto& c = Command<ctoe_UseTornadoSkill>(*this, SkillId(), target);
  c.EntityObj = side;
  // Turns +z about the vertical: 60 degrees at speed 15 gives about (13, 0, 7.5).
  c.MoveSpeed = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, SideSpeed);
  CommandHelp::Instance().CToECommand(c);
}

void SwordAOESkill::Init() {
  SkillBase::Init();
  TimerID = -1;
}

void SwordAOESkill::Cast(glm::vec3 target) {
  SetLocalScale(Param(0));
  UseSkill(target);
}

void SwordAOESkill::OnPlayWorld(bool brun) {
  SkillBase::OnPlayWorld(brun);
  PauseTimer(TimerID, brun);
}

void SwordAOESkill::RemoveListener() {
  SkillBase::RemoveListener();
  CancelTimer(TimerID);
}

// The command carries the id, the point and the skill info but not the visual's scale, so a change
// to the size in Cast does not reach the simulation.
void SwordAOESkill::UseSkill(glm::vec3 pos) {
  CommandHelp::Instance().CToECommand(Command<ctoe_UseSwordAOESkill>(*this, SkillId(), pos));
}

}  // namespace kestrune::battle
