/*
 * Runs aiming by hand from the choice of the skill to the turrets. OnSelSkill creates the aiming
 * object through UseEnergizeSkill, and OnUnSelSkill ends it. On each update with a camera the
 * object sends the simulation a line of sight through the reticle; the target point comes in
 * through RecticleTargetPosition and goes to the selected ship or turret in their own views,
 * otherwise to the station. The object finds its manager through Current, so the manager's Init
 * must run before the object is created.
 */
#include "battle/objects/input/reticle_manager.h"

#include "battle/bridge/command_help.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/input/custom_input_mgr.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "platform/scene/camera.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

namespace {
scene::Camera* MainCamera() {
  auto* cameras = GameApp::Installed().camera;
  return cameras ? cameras->MainCamera() : nullptr;
}
}  // namespace

void ReticleManager::Init() {
  // A second Init resets the selection but keeps the existing subscriptions, so no event is
  // handled twice.
  if (!listen_) {
    listen_ = std::make_unique<Scope>();
    Listen(*listen_, EventDefine::UI_BackLookShip, this, &ReticleManager::OnBackLookShip);
    Listen(*listen_, EventDefine::UI_SelSkill, this, &ReticleManager::OnSelSkill);
    Listen(*listen_, EventDefine::UI_UnSelSkill, this, &ReticleManager::OnUnSelSkill);
  }
  eRCType = eReticleControllType::Station;
  CurSelSpaceShip = nullptr;
  CurSelTurret = nullptr;
  aimId_ = 0;
  CurSkillId = -1;
  current_ = this;
}

void ReticleManager::Destroy() {
  listen_.reset();
  CurSelSpaceShip = nullptr;
  CurSelTurret = nullptr;
  // Another manager may have taken over in the meantime; its entry must stay.
  if (current_ == this) current_ = nullptr;
}

void ReticleManager::OnBackLookShip() {
  if (CurSelSpaceShip) CurSelSpaceShip->Dispatch(EntityEvent::DoubleSelect);
}

void ReticleManager::OnSelSkill(int skillid) {
  // Other skills are ignored, and choosing this one again while it is active starts nothing new.
  if (skillid != AimSkill || CurSkillId == AimSkill) return;
  CurSkillId = AimSkill;
  UseEnergizeSkill();
  EventMgr::Dispatch(EventDefine::RecticleStation, true);
}

void ReticleManager::OnUnSelSkill(int skillid) {
  if (skillid != CurSkillId) return;
  // Must run before CurSkillId is reset, because EndEnergizeSkill returns at once unless the
  // aiming skill is current.
  EndEnergizeSkill();
  CurSkillId = -1;
  EventMgr::Dispatch(EventDefine::RecticleStation, false);
}

SkillBase* ReticleManager::EnergizeSkill() const {
  // The aiming object may have run out of life on its own; then it is simply gone.
  auto* skill = aimId_ ? dynamic_cast<SkillBase*>(EntityExtension::GetEntity(aimId_)) : nullptr;
  // The config id is checked too, so an id that now names some other skill does not count as the
  // aiming object.
  return skill && !skill->IsDestroyed && skill->ConfigId == AimSkill ? skill : nullptr;
}

void ReticleManager::UseEnergizeSkill() {
  if (CurSkillId != AimSkill) return;
  if (eRCType == eReticleControllType::None) {
    MessageBox::Instance().ShowTip("请选择要操控的武器！");
    return;
  }
  // An aiming object that still lives is used again, so there is one reticle at a time.
  if (!EnergizeSkill()) {
    EntityBase* aim = EntityExtension::CreateSkill(AimSkill);
    aimId_ = aim ? aim->Id : 0;
  }
  if (eRCType == eReticleControllType::Turret && CurSelTurret)
    CurSelTurret->Dispatch(EntityEvent::RecticleTurret, true);
  if (eRCType == eReticleControllType::SpaceShip && CurSelSpaceShip)
    CurSelSpaceShip->Dispatch(EntityEvent::RecticleShip, true);
}

void ReticleManager::EndEnergizeSkill() {
  if (CurSkillId != AimSkill) return;
  SkillBase* aim = EnergizeSkill();
  aimId_ = 0;
  if (!aim) return;
  // The object is not destroyed here: with no life left, its life component ends it.
  if (aim->m_CompLife) aim->m_CompLife->LifeTime = 0;
  if (CurSelSpaceShip) CurSelSpaceShip->Dispatch(EntityEvent::RecticleShip, false);
  if (CurSelTurret) CurSelTurret->Dispatch(EntityEvent::RecticleTurret, false);
}

void EnergizeSkill::Init() {
  SkillBase::Init();
  _mousePosition = CustomInputMgr::Instance().MousePos;
  reticleManager = ReticleManager::Current();
  // It is removed at the end of a press also while the battle stands still.
  bForceRun = true;
}

void EnergizeSkill::AddListener() {
  Listen(scope(), EventDefine::RecticleTargetPosition, this, &EnergizeSkill::OnRecticleTargetPosition);
}

void EnergizeSkill::OnInit(const std::any& userData) {
  SkillBase::OnInit(userData);
  if (UIExtension::forms()) UIExtension::OpenUI(ReticleWin);
}

void ReticleManager::CloseReticle() {
  if (UIExtension::forms() && UIExtension::IsOpen(EnergizeSkill::ReticleWin))
    UIExtension::CloseUI(EnergizeSkill::ReticleWin);
}

void EnergizeSkill::Clear() {
  SkillBase::Clear();
  // The manager that set this skill up may already be gone (the battle ended first): ask for the
  // one still playing, if any.
  const ReticleManager* playing = ReticleManager::Current();
  if (!playing || !playing->KeepReticle) ReticleManager::CloseReticle();
  reticleManager = nullptr;
}

void EnergizeSkill::OnUpdate(float elapsed, float realElapsed) {
  SkillBase::OnUpdate(elapsed, realElapsed);
  scene::Camera* camera = MainCamera();
  if (!camera) return;
  glm::vec2 finger = CustomInputMgr::Instance().MousePos;
  // On a screen 1000 high the reticle sits 80 above the finger, which would otherwise cover the
  // target.
  _mousePosition = {finger.x, finger.y + ReticleRaise * camera->screen.y};
  EventMgr::Dispatch(EventDefine::UI_ReticlePos, _mousePosition);
  auto& c = CommandHelp::Instance().Acquire<ctoe_GetReticlePosition>();
  // Two depths under the same screen point, 1 and 600, give the ends of the line along which a
  // target is sought.
  c.pos0 = camera->ScreenToWorld({_mousePosition, 1});
  c.pos1 = camera->ScreenToWorld({_mousePosition, 600});
  CommandHelp::Instance().CToECommand(c);
}

void EnergizeSkill::OnRecticleTargetPosition(EntityRef entity, glm::vec3 position) {
  scene::Camera* camera = MainCamera();
  glm::vec3 aim = position;
  // An empty entity means nothing was hit: the aim is then a point at depth 200 under the reticle,
  // so the guns still follow the finger. Without a camera the given position stays.
  if (entity == EntityRef{} && camera) aim = camera->ScreenToWorld({_mousePosition, 200});
  auto* cameras = GameApp::Installed().camera;
  auto view = cameras ? cameras->CurCameraType : eCameraType::Top;
  if (view == eCameraType::Ship || view == eCameraType::Turret) {
    EntityBase* target = reticleManager ? (view == eCameraType::Ship
                                               ? static_cast<EntityBase*>(reticleManager->CurSelSpaceShip)
                                               : reticleManager->CurSelTurret)
                                        : nullptr;
    // With nothing selected in these views the aim point is dropped and does not reach the
    // station.
    if (target) target->Dispatch(EntityEvent::RecticlePosition, entity, aim);
    return;
  }
  EventMgr::Dispatch(EventDefine::EtoCRecticlePosition, entity, aim);
}

}  // namespace kestrune::battle
