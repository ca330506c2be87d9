/*
 * Runs the lower battle panel: the lingqi and shield gauges, the skill slots, the assist and sigil
 * icons, and the auto-skill and speed toggles. OnInit binds the parts and sets their first state.
 * The rows are built when the world first plays and again on restart, and are filled from the
 * dynamic model's lists when the buff choice closes. curSel holds the one selected slot, whether
 * the player or the auto-skill chose it, or a negative value for none. Events and the Refresh
 * methods then bring the gauges and slots up to date from the models.
 */
#include "ui/battle/battlefield_hud.h"

#include <algorithm>
#include <cmath>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/def/guide_types.h"
#include "core/def/ui_setting.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/host.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/camera/camera_manager.h"
#include "services/camera/top_framing.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/battle/overlay_space.h"
#include "ui/common/item_parts.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

// Positions in the guide archive's unlock flags, as Unlocked reads them.
constexpr int kSkillBar = static_cast<int>(eEnableUI::BottomSkill);
constexpr int kAutoSkill = static_cast<int>(eEnableUI::AutoSkill);

GameModel& M() { return GameApp::Models(); }

bool InMineField() { return M().scene.SceneType == eSceneType::MineField; }

// The mine field has no skill bar: its bottom holds only the life bar and the speed control,
// lowered to the foot of the screen, and the top view frames the field down to them.
constexpr float kMineFieldDrop = 170;
constexpr float kMineFieldPanelTop = 140;

// Tells the camera how high the panel reaches, so the top view can frame the field above it; does
// nothing without a camera.
void FrameOver(float panel_top) {
  if (auto* camera = GameApp::Installed().camera) camera->SetPanelTop(panel_top);
}

}  // namespace

bool BattlefieldHud::Unlocked(int index) const {
  const auto& flags = M().guide.ArchGuide().enableuis();
  // A flag list too short to hold the index counts as locked.
  return index < flags.size() && flags.Get(index) > 0;
}

void BattlefieldHud::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  curSel = -1;
  LingqiSlider = RequirePart<widgets::Slider>(root, "LingqiSlider");
  ForceFieldSlider = RequirePart<widgets::Slider>(root, "ForceFieldSlider");
  TextLingqi = RequirePart<widgets::Label>(root, "TextLingqi");
  TextForce = RequirePart<widgets::Label>(root, "TextForce");
  TextSkillTip = RequirePart<widgets::Label>(root, "TextSkillTip");
  AutoSkillText = RequirePart<widgets::Label>(root, "AutoSkillText");
  ImgLingqi = RequirePart(root, "ImgLingqi");
  ImgForce = RequirePart(root, "ImgForce");
  AssistRoot = RequirePart(root, "AssistRoot");
  SigilRoot = RequirePart(root, "SigilRoot");
  Bottom = RequirePart(root, "Bottom");
  AutoSkill = RequirePart<widgets::Toggle>(root, "AutoSkill");
  Speed2 = RequirePart<widgets::Toggle>(root, "Speed2");
  AutoSkillTip = RequirePart<widgets::Button>(root, "AutoSkillTip");
  SetText(TextLingqi, ToolsUtils::AmountText(static_cast<int64_t>(M().role.CurLingLi())));
  SetText(TextForce, ToolsUtils::AmountText(static_cast<int64_t>(M().station.CurForceShield)));
  if (LingqiSlider) LingqiSlider->SetValueSilently(1);
  if (ForceFieldSlider) ForceFieldSlider->SetValueSilently(1);
  if (AutoSkill) {
    // Set silently so that on_change, whose handler writes this same setting, is not raised.
    AutoSkill->SetOnSilently(M().setting.IsAutoSkill());
    SetShown(&AutoSkill->node(), !InMineField());
  }
  // Lets the next play event build the rows.
  bShowSpeed = false;
  const bool autoUnlocked = Unlocked(kAutoSkill);
  if (AutoSkill) AutoSkill->SetInteractable(autoUnlocked);
  // The tip button shows while the toggle is locked, to take the click and explain why.
  if (AutoSkillTip) SetShown(&AutoSkillTip->node(), !autoUnlocked);
  if (AutoSkillText) AutoSkillText->color = autoUnlocked ? GameDef::ColorOrange : GameDef::DisableColorGray;
  // Double speed shares the auto-skill unlock; ShowSpeed tests the same flag.
  if (Speed2 && !autoUnlocked) SetShown(&Speed2->node(), false);
  const auto* level = M().scene.SelLevelData;
  const bool buffs = level && level->MaxBuffLv > 0;
  SetShown(ImgLingqi.get(), buffs);
  // Without buff levels the lingqi gauge is hidden, and the shield gauge moves from y 95 to 41.
  Anchor(ImgForce.get(), buffs ? glm::vec2(65, 95) : glm::vec2(65, 41));
  const auto* step = M().guide.CurStepInfo();
  skillTipWanted = step && step->Id >= 503 && step->Id <= 1199;
  skillCast = false;
  UpdateSkillTip();
}

// The casting tip helps only while a skill sits in the bar and none has been cast yet.
void BattlefieldHud::UpdateSkillTip() {
  if (!TextSkillTip) return;
  // Ids 0 and 1 mean an empty slot; BuildSkills fills new slots with 1.
  bool castable =
      std::any_of(Skills_.begin(), Skills_.end(), [](const auto& s) { return s && s->GetSkillId() > 1; });
  // Shows or hides the label's parent, so whatever surrounds the text goes with it.
  SetShown(TextSkillTip->node().parent(),
           skillTipWanted && !skillCast && castable && !M().setting.IsAutoSkill());
}

void BattlefieldHud::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  TimerId = -1;
  const auto* step = M().guide.CurStepInfo();
  // A dialogue step with a positive first parameter puts off the guide check: 3 becomes a timer of
  // 3000. Otherwise the check runs at once.
  if (step && step->GuideType == static_cast<int32_t>(eGuideType::Dialogue) && !step->Params.empty() &&
      step->Params[0] > 0) {
    TimerId = GameApp::Timer().AddOnceTimer(scope(), step->Params[0] * 1000, [this] {
      // Cleared on firing, so RemoveListener does not cancel a timer that has already run.
      TimerId = -1;
      GameApp::GuideManager().CheckExecute("BattlefieldHud");
    });
  } else {
    GameApp::GuideManager().CheckExecute("BattlefieldHud");
  }
}

void BattlefieldHud::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::UI_PlayWorld, &BattlefieldHud::OnPlayWorld);
  Listen(EventDefine::UI_RestartWorld, &BattlefieldHud::OnRestartWorld);
  // OnRestartWorld hides the speed toggle; this later event starts the wait that brings it back.
  Listen(EventDefine::UI_RestartWorld_OK, &BattlefieldHud::ShowSpeed);
  Listen(EventDefine::UI_UseSkill, &BattlefieldHud::OnUseSkill);
  Listen(EventDefine::UI_BuffSelectClose, &BattlefieldHud::OnBuffSelectClose);
  Listen(EventDefine::UI_ShowSkillTip, [this] {
    skillTipWanted = true;
    UpdateSkillTip();
  });
  Listen(EventDefine::UI_AutoSkillSelect, &BattlefieldHud::OnAutoSkillSelect);
  Listen(EventDefine::UI_SettingChanged, &BattlefieldHud::OnSettingChanged);
  Listen(EventDefine::UI_NexusAddForce, &BattlefieldHud::OnNexusAddForce);
  // The tip is refreshed too, since it is hidden while auto-skill is on.
  if (AutoSkill)
    AutoSkill->on_change.Connect(scope(), [this](bool on) {
      M().setting.ArchSetting().set_bautoskill(on);
      UpdateSkillTip();
    });
  if (Speed2) Speed2->on_change.Connect(scope(), [this](bool on) { OnSpeedChange(on); });
  if (AutoSkillTip)
    AutoSkillTip->on_click.Connect(scope(), [this] {
      // Tested at the click rather than remembered from OnInit, so an unlock in between is
      // respected.
      if (!Unlocked(kAutoSkill)) MessageBox::Instance().ShowTip("自动发技能在201关开放");
    });
}

void BattlefieldHud::RemoveListener() {
  auto& timer = GameApp::Timer();
  // Ids from 0 up are pending timers and -1 means none. Both callbacks use this window, so they
  // must not fire after it stops listening.
  if (TimerId >= 0) timer.CancelTimer(TimerId);
  if (SpeedTimerId >= 0) timer.CancelTimer(SpeedTimerId);
  TimerId = SpeedTimerId = -1;
  UIBase::RemoveListener();
}

void BattlefieldHud::OnClose(bool shutdown, const std::any& user_data) {
  DestroySkills();
  // The mine field may have lowered the framing, so the usual panel height is put back for the
  // next view.
  FrameOver(TopFraming::PanelTop);
  UIBase::OnClose(shutdown, user_data);
}

void BattlefieldHud::RefreshLingqiSlider() {
  if (LingqiSlider) LingqiSlider->SetValueSilently(M().role.GetLingqiProgress());
  SetText(TextLingqi, ToolsUtils::AmountText(static_cast<int64_t>(M().role.CurLingLi())));
  // The slots are checked again because a change in lingqi can alter which skills are affordable.
  for (auto& slot : Skills_)
    if (slot) slot->LingqiEnough();
}

void BattlefieldHud::RefreshShieldSlider() {
  SetText(TextForce, ToolsUtils::AmountText(static_cast<int64_t>(M().station.CurForceShield)));
  if (ForceFieldSlider) ForceFieldSlider->SetValueSilently(M().station.GetShieldProgress());
}

void BattlefieldHud::RefreshCoolTime() {
  for (auto& slot : Skills_)
    if (slot) slot->ShowCoolTime();
}

// Returns the first slot with that skill, or null. Id 1 would match an unfilled slot.
UI_SkillItem* BattlefieldHud::GetSkillItem(int32_t skillid) {
  for (auto& slot : Skills_)
    if (slot && slot->GetSkillId() == skillid) return slot.get();
  return nullptr;
}

void BattlefieldHud::OnPlayWorld(bool play) {
  // Pauses and later resumes stop here; rebuilding on them would throw away the filled slots.
  if (!play || bShowSpeed) return;
  bShowSpeed = true;
  ShowSpeed();
  BuildRows();
}

void BattlefieldHud::BuildRows() {
  BuildSkills();
  BuildIcons();
}

// Hides the toggle, then after 5000 on the timer shows it and applies the saved speed. While the
// unlock is missing it stays hidden.
void BattlefieldHud::ShowSpeed() {
  if (!Speed2) return;
  SetShown(&Speed2->node(), false);
  if (!Unlocked(kAutoSkill)) return;
  auto& timer = GameApp::Timer();
  // Cancelling the earlier wait keeps a single timer pending when play and restart follow closely.
  if (SpeedTimerId >= 0) timer.CancelTimer(SpeedTimerId);
  SpeedTimerId = timer.AddOnceTimer(scope(), 5000, [this] {
    SpeedTimerId = -1;
    SetShown(&Speed2->node(), true);
    const int32_t speed = M().setting.GetSpeed();
    // The clock is set directly, so the speed does not depend on the toggle raising a change.
    GameApp::Base().Clock().SetGameSpeed(static_cast<float>(speed));
    Speed2->SetOn(speed == 2);
  });
}

void BattlefieldHud::OnSpeedChange(bool on) {
  GameApp::Base().Clock().SetGameSpeed(on ? 2.f : 1.f);
  // Saved along with the clock, so ShowSpeed restores the player's choice after a restart.
  M().setting.SetSpeed(on ? 2 : 1);
}

void BattlefieldHud::BuildSkills() {
  // Old slots go first. If the bar is not wanted or a copy fails below, the remaining entries stay
  // null, which is why users of Skills_ check them.
  for (auto& slot : Skills_) slot.reset();
  // Without a skill bar its plate goes too, so no empty panel sits under the field.
  const bool bar = Unlocked(kSkillBar) && !InMineField();
  FrameOver(InMineField() ? kMineFieldPanelTop : TopFraming::PanelTop);
  Anchor(RequirePart(node(), "Panel"), {0, InMineField() ? -kMineFieldDrop : 0});
  SetShown(RequirePart(node(), "Plate"), bar);
  if (!bar) {
    Anchor(Bottom.get(), {0, -93});
    return;
  }
  Anchor(Bottom.get(), {0, 90});
  // The slot it pointed to has just been dropped.
  curSel = -1;
  for (int i = 0; i < GameDef::m_MaxBattleSkillNum; ++i) {
    auto node = CopyTemplate(GameDef::SkillItemPrefab);
    if (!node || !Bottom) return;
    scene::Node* n = Bottom->AddChild(node);
    n->scale = glm::vec3(1);
    // Slots stand 177 apart from -435: slot 2 is at -81.
    Anchor(n, {-435.f + 177.f * static_cast<float>(i), 0});
    auto slot = std::make_unique<UI_SkillItem>();
    slot->Init(n, true, [this](int32_t index) { SelSkillItem(index); });
    // Id 1 marks the slot empty until OnBuffSelectClose puts a skill in it.
    slot->SetItemData(1, i, false);
    Skills_[static_cast<size_t>(i)] = std::move(slot);
  }
}

void BattlefieldHud::BuildIcons() {
  // The icons drop their own nodes first, so none still refers to a node when the sweep below
  // clears what is left under the roots. The sweep walks a copy of the child list because
  // destroying a child changes the original.
  for (auto& a : Assists) a.Destroy();
  for (auto& s : Sigils) s.Destroy();
  if (AssistRoot)
    for (auto& c : std::vector(AssistRoot->children())) c->DestroyNow();
  if (SigilRoot)
    for (auto& c : std::vector(SigilRoot->children())) c->DestroyNow();
  log::Debug("InitAssists----------------");
  // New icons start hidden and appear once SetItem finds a buff line for them.
  for (int i = 0; i < static_cast<int>(Assists.size()) && AssistRoot; ++i)
    if (auto n = CopyTemplate(kAssistPrefab))
      Assists[static_cast<size_t>(i)].Init(AssistRoot->AddChild(n), i);
  for (int i = 0; i < static_cast<int>(Sigils.size()) && SigilRoot; ++i)
    if (auto n = CopyTemplate(kSigilPrefab)) Sigils[static_cast<size_t>(i)].Init(SigilRoot->AddChild(n), i);
}

void BattlefieldHud::DestroySkills() {
  for (auto& slot : Skills_) slot.reset();
  for (auto& a : Assists) a.Destroy();
}

void BattlefieldHud::RaiseSelection(bool select, int32_t skillid) {
  // Outside a running world no event is sent; the highlight set by the caller stays as it is.
  if (!GameApp::IsWorldRun()) {
    log::Info("game is not run");
    return;
  }
  EventMgr::Dispatch(select ? EventDefine::UI_SelSkill : EventDefine::UI_UnSelSkill, skillid);
}

void BattlefieldHud::SelSkillItem(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Skills_.size()) || !Skills_[static_cast<size_t>(index)])
    return;
  auto& slot = *Skills_[static_cast<size_t>(index)];
  const int32_t k = slot.GetSkillId();
  // Choosing the selected slot again releases it.
  if (index == curSel) {
    slot.SetItemSelected(false);
    RaiseSelection(false, k);
    curSel = -1;
    return;
  }
  // An empty slot cannot be selected, and the current selection stays.
  if (k == 0 || k == 1) {
    slot.SetItemSelected(false);
    return;
  }
  // The old skill is released before the new one is raised: going from slot 0 to slot 2 sends
  // UI_UnSelSkill for the first, then UI_SelSkill for the second.
  if (curSel >= 0 && Skills_[static_cast<size_t>(curSel)]) {
    auto& old = *Skills_[static_cast<size_t>(curSel)];
    old.SetItemSelected(false);
    RaiseSelection(false, old.GetSkillId());
  }
  curSel = index;
  slot.SetItemSelected(true);
  RaiseSelection(true, k);
}

// Moves the highlight to follow a choice made elsewhere, without raising selection events as
// SelSkillItem does. A negative index leaves nothing selected.
void BattlefieldHud::OnAutoSkillSelect(int32_t skillid) {
  const int32_t index = M().skills.GetIndex(skillid);
  if (index == curSel) return;
  if (curSel >= 0 && Skills_[static_cast<size_t>(curSel)])
    Skills_[static_cast<size_t>(curSel)]->SetItemSelected(false);
  curSel = index;
  if (curSel >= 0 && curSel < static_cast<int32_t>(Skills_.size()) && Skills_[static_cast<size_t>(curSel)])
    Skills_[static_cast<size_t>(curSel)]->SetItemSelected(true);
}

void BattlefieldHud::OnUseSkill(int32_t skillid) {
  RefreshLingqiSlider();
  // Stays set until the next OnInit, so the casting tip does not return after a restart.
  skillCast = true;
  UpdateSkillTip();
  if (auto* slot = GetSkillItem(skillid))
    slot->ShowCoolTime();
  else
    log::Error("useskill Error={}", skillid);
}

void BattlefieldHud::OnBuffSelectClose() {
  const auto& tables = GameApp::Config().Tables();
  const auto& skills = M().dynamic.ListBuffSkill;
  // Line i of the buff list belongs to slot i; lines beyond the slots are ignored.
  for (size_t i = 0; i < skills.size() && i < Skills_.size(); ++i) {
    const auto* d = tables.TbDynamicPropertyData().GetOrDefault(skills[i].BaseBuffId);
    if (!d) continue;
    const auto skill = static_cast<int32_t>(d->Param1.x);
    // A pick that only raised a level leaves the slots as they were: no change, no save.
    if (M().skills.GetIndex(skill) != static_cast<int32_t>(i))
      M().skills.ChangeBattleSkill(skill, static_cast<int32_t>(i));
    // Checked after the model is updated, so the battle skills are recorded even where no slot was
    // built, as in the mine field.
    if (!Skills_[i]) continue;
    Skills_[i]->SetItemData(skill, static_cast<int32_t>(i), true);
    Skills_[i]->SetDynamicLv(skills[i].Lv);
  }
  for (size_t i = 0; i < M().dynamic.ListBuffAssist.size() && i < Assists.size(); ++i)
    Assists[i].SetItem(static_cast<int32_t>(i));
  for (size_t i = 0; i < M().dynamic.ListBuffSigil.size() && i < Sigils.size(); ++i)
    Sigils[i].SetItem(static_cast<int32_t>(i));
  // With nothing selected the first slot is tried; SelSkillItem turns it down if it is still
  // empty.
  if (curSel < 0) SelSkillItem(0);
  // Runs last, because the picks above may have put the first castable skill in the bar.
  UpdateSkillTip();
}

void BattlefieldHud::OnSettingChanged(eUISetting setting, bool on) {
  if (setting == eUISetting::AutoSpeed2X) {
    if (Speed2) Speed2->SetOn(on);
    GameApp::Base().Clock().SetGameSpeed(on ? 2.f : 1.f);
  } else if (setting == eUISetting::AutoSkill && AutoSkill) {
    AutoSkill->SetOn(on);
  }
}

void BattlefieldHud::OnRestartWorld() {
  if (LingqiSlider) LingqiSlider->SetValueSilently(1);
  if (ForceFieldSlider) ForceFieldSlider->SetValueSilently(1);
  SetText(TextLingqi, ToolsUtils::AmountText(static_cast<int64_t>(M().role.CurLingLi())));
  SetText(TextForce, ToolsUtils::AmountText(static_cast<int64_t>(M().station.CurForceShield)));
  // The rebuilt slots are empty again and wait for the next buff choice to close.
  DestroySkills();
  BuildRows();
  // Hidden until UI_RestartWorld_OK starts ShowSpeed.
  if (Speed2) SetShown(&Speed2->node(), false);
}

void BattlefieldHud::OnNexusAddForce(uint64_t id, float value) {
  // Answers for the station alone; the ships' shield bars handle the same event for their own ids.
  if (id != M().station.StationId || !TextForce) return;
  EventMgr::Dispatch(EventDefine::EntityDamageNum, overlay::CanvasWorldPosition(TextForce->node()), value,
                     10);
}

}  // namespace kestrune
