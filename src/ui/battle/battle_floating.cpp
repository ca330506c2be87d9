/*
 * Runs the window laid over a battle: counters, lives, the clock, the boss bar, formations and the
 * play, restart, exit and camera buttons. OnInit finds the widgets, sets them up for the scene's
 * mode and ends in Reset, which OnRestart uses again. The battle pushes its numbers in through
 * SetBattleInfo, and boss and camera changes arrive as events. Play and pause go out as
 * UI_PlayWorld, which this window hears too: bPause follows it and stops the clock and the buff
 * progress in OnUpdate. When the progress is full the battle pauses for a buff choice and resumes
 * on UI_BuffSelectClose.
 */
#include "ui/battle/battle_floating.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/def/guide_types.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/mark_trigger_util.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "platform/scene/template.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/camera/camera_manager.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"
#include "ui/battle/overlay_space.h"
#include "ui/common/item_parts.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

GameModel& M() { return GameApp::Models(); }
eSceneType Scene() { return M().scene.SceneType; }
// The modes that show a spawn count and leave through UI_ExitWorld; Infinite has its own layer
// text and settlement.
bool LevelMode() {
  const auto s = Scene();
  return s == eSceneType::Battlefield || s == eSceneType::MineField || s == eSceneType::OilField;
}

}  // namespace

const cfg::LevelMapData* BattleFloating::Level() const { return M().scene.SelLevelData; }

void BattleFloating::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  battleFieldRealInfo.reset();
  bShake = false;
  bPause = true;
  TimerId = -1;
  // Matches the "10" written to Text_Life below, so a first report of 10 lives sets off no flash
  // or sound.
  OldLife = 10;
  ItemNum = 0;
  ButExit = RequirePart<widgets::Button>(root, "ButExit");
  ButRestart = RequirePart<widgets::Button>(root, "ButRestart");
  ButStation = RequirePart<widgets::Button>(root, "ButStation");
  ButShip = RequirePart<widgets::Button>(root, "ButShip");
  StoreBtn = RequirePart<widgets::Button>(root, "StoreBtn");
  TogPlay = RequirePart<widgets::Toggle>(root, "TogPlay");
  // Looked up inside the toggle, so it can only be found when the toggle was.
  TogOffImage = TogPlay ? RequirePart<widgets::Image>(&TogPlay->node(), "CheckOff") : nullptr;
  Text_Life = RequirePart<widgets::Label>(root, "Text_Life");
  SubOneImg = RequirePart<widgets::Image>(root, "SubOne");
  Text_EnemyNum = RequirePart<widgets::Label>(root, "Text_EnemyNum");
  TimeText = RequirePart<widgets::Label>(root, "TimeText");
  TextBuffLv = RequirePart<widgets::Label>(root, "TextBuffLv");
  TextLevel = RequirePart<widgets::Label>(root, "TextLevel");
  TextWave = RequirePart<widgets::Label>(root, "TextWave");
  StoreNum = RequirePart<widgets::Label>(root, "StoreNum");
  SliderBuff = RequirePart<widgets::Slider>(root, "SliderBuff");
  SliderBoss = RequirePart<widgets::Slider>(root, "SliderBoss");
  Butlt = RequirePart(root, "Butlt");
  LabWave = RequirePart(root, "LabWave");
  ShipsBlood = RequirePart(root, "ShipsBlood");
  TransDrop = RequirePart(root, "DropPos");
  BoosBlood = RequirePart(root, "BoosBlood");
  ZhenFaRoot = RequirePart(root, "ZhenFaRoot");
  TextBossName = {RequirePart<widgets::Label>(root, "TextBossName"),
                  RequirePart<widgets::Label>(root, "TextBossName1")};
  TextBossBlood = {RequirePart<widgets::Label>(root, "TextBossBlood"),
                   RequirePart<widgets::Label>(root, "TextBossBlood1")};
  KillLab = std::make_unique<UI_DynamicNumLabel>(RequirePart(root, "LabKill"));
  MetalLab = std::make_unique<UI_DynamicNumLabel>(RequirePart(root, "LabMetal"));
  EnergyLab = std::make_unique<UI_DynamicNumLabel>(RequirePart(root, "LabEnergy"));
  KillLab->SetNum(0, false);
  MetalLab->SetNum(0, false);
  EnergyLab->SetNum(0, false);
  if (TogPlay) TogPlay->SetOnSilently(false);
  if (TogOffImage) TogOffImage->color = GameDef::IconColor;
  SetText(Text_Life, "10");
  // Starts fully transparent; SetBattleInfo tints it into view when the lives change.
  if (SubOneImg) SubOneImg->color = {1, 1, 1, 0};
  SetText(Text_EnemyNum, "0");
  SetText(StoreNum, "");
  SetShown(ButStation ? &ButStation->node() : nullptr, false);
  SetShown(ButShip ? &ButShip->node() : nullptr, false);

  const eSceneType scene = Scene();
  SetShown(LabWave.get(), scene != eSceneType::Infinite);
  SetShown(TextWave ? &TextWave->node() : nullptr, scene == eSceneType::Infinite);
  const bool mine = scene == eSceneType::MineField;
  SetShown(ButExit ? &ButExit->node() : nullptr, !mine);
  SetShown(ButRestart ? &ButRestart->node() : nullptr, !mine);
  SetShown(StoreBtn ? &StoreBtn->node() : nullptr, scene == eSceneType::Battlefield);
  const auto* level = Level();
  if (scene == eSceneType::Battlefield) {
    SetText(TextLevel, fmt::format("关卡:{}", M().scene.SelLevelID));
    // On the battlefield drops fly to the store button. In other modes, or without the button,
    // GetDropPos keeps using DropPos.
    if (StoreBtn) TransDrop = &StoreBtn->node();
  } else if (scene == eSceneType::OilField) {
    SetText(TextLevel, level ? level->Name : "");
  } else {
    SetShown(TextLevel ? &TextLevel->node() : nullptr, false);
  }

  SetShown(Butlt.get(), false);
  GameApp::Timer().AddOnceTimer(scope(), 5000, [this] { SetShown(Butlt.get(), true); });
  for (int i = 0; i < static_cast<int>(UI_BloodCtrls.size()); ++i)
    UI_BloodCtrls[static_cast<size_t>(i)] = std::make_unique<UI_BloodCtrl>(ShipsBlood.get(), i);
  // The nodes are numbered from 1, so slot 0 takes SigilItemPrefab1.
  for (int i = 0; i < static_cast<int>(UI_SigilItems.size()); ++i)
    UI_SigilItems[static_cast<size_t>(i)].Init(RequirePart(root, fmt::format("SigilItemPrefab{}", i + 1)));
  BuildFormations();
  // Comes after the widgets are found and the blood bars built, because it writes to both.
  Reset();

  const auto* step = M().guide.CurStepInfo();
  // Here only dialogue step 500 starts the guide's timer; OnGuideBattleBegin does so for a
  // dialogue step of any id. A missing or non-positive first parameter means no timer.
  if (step && step->GuideType == static_cast<int32_t>(eGuideType::Dialogue) && step->Id == 500 &&
      !step->Params.empty() && step->Params[0] > 0) {
    TimerId = GameApp::Timer().AddOnceTimer(scope(), step->Params[0] * 1000, [this] {
      // Cleared before the guide runs, so RemoveListener does not cancel a timer that has already
      // fired.
      TimerId = -1;
      GameApp::GuideManager().CheckExecute("BattleFloating");
    });
  }
}

// Slot 0 is for the role's formation and slot 1 for the station's, whose index starts at
// m_MaxShipZhenFaNum, after the ship's. A slot stays null when its owner has no formation or the
// template cannot be copied, so loops over the items test each one.
void BattleFloating::BuildFormations() {
  for (auto& f : UI_ZhenfaItems) f.reset();
  if (!ZhenFaRoot) return;
  auto add = [this](size_t entry, int32_t index, glm::vec2 at, glm::vec3 scale) {
    auto node = CopyTemplate(GameDef::ZhenFaItemPrefab);
    if (!node) return;
    scene::Node* n = ZhenFaRoot->AddChild(node);
    n->scale = scale;
    Anchor(n, at);
    UI_ZhenfaItems[entry] = std::make_unique<UI_ZhenfaItem>(n, index);
    UI_ZhenfaItems[entry]->ShowCoolTime();
  };
  if (M().role.ZhenFa()) add(0, 0, {0, -80}, {0.6f, 0.6f, 1});
  if (M().station.ZhenFa()) add(1, GameDef::m_MaxShipZhenFaNum, {0, 0}, {1, 1, 1});
}

// The top plate holds the buff-level bar when the mode has one and ends under the counters
// when it has none; its shadow follows its edge.
void BattleFloating::FitTopPlate(bool with_buff_bar) {
  // The shadow sits 28 above the plate's lower edge: with the bar at 28 - 240 = -212, without it
  // at 28 - 208 = -180.
  constexpr float kWithBar = 240, kWithout = 208, kShadowOverlap = 28;
  const float height = with_buff_bar ? kWithBar : kWithout;
  scene::Node* root = node();
  scene::Node* top = root ? root->FindDeep("Top") : nullptr;
  scene::Node* plate = top ? top->Find("Plate") : nullptr;
  scene::Node* shade = top ? top->Find("Shade") : nullptr;
  if (auto* rect = plate ? plate->Get<widgets::Rect>() : nullptr) rect->size.y = height;
  if (auto* rect = shade ? shade->Get<widgets::Rect>() : nullptr)
    rect->SetAnchoredPosition({0, kShadowOverlap - height});
}

void BattleFloating::Reset() {
  SetText(TimeText, "00:00");
  const auto* level = Level();
  // Without level data the maximum is 0, which hides the buff bar, shortens the top plate and
  // shows "0/0".
  const int32_t maxLv = level ? level->MaxBuffLv : 0;
  if (SliderBuff) {
    SliderBuff->SetValueSilently(0);
    SetShown(&SliderBuff->node(), maxLv > 0);
  }
  FitTopPlate(maxLv > 0);
  SetText(TextBuffLv, fmt::format("0/{}", maxLv));
  CurBuffLv = 0;
  CurBuffProgress = 0;
  MaxBuffProgress = 5;
  // The drawn wait is kept twice: BuffUpdateTime counts down, while the copy keeps the full length
  // to be added as progress when the countdown ends.
  BuffUpdateTime = BuffUpdateTimeCopy = math::SharedRandom().Range(2.f, 4.f);
  SetShown(BoosBlood.get(), false);
  BossEntity.reset();
  SetBossTexts("0/0");
  for (auto& bar : UI_BloodCtrls)
    if (bar) bar->Reset();
  // A restart starts a new attempt: the store's count goes with its drops.
  ItemNum = 0;
  SetText(StoreNum, "");
}

void BattleFloating::SetBossTexts(const std::string& text) {
  for (auto* l : TextBossBlood) SetText(l, text);
}

void BattleFloating::AddListener() {
  UIBase::AddListener();
  // Other senders pause the battle with this event as well, so the clock here follows it and not
  // just the window's own toggle.
  Listen(EventDefine::UI_PlayWorld, [this](bool play) { bPause = !play; });
  Listen(EventDefine::UI_BtnPlay, &BattleFloating::OnBtnPlay);
  // OnRestart disables the button, and it comes back only here, once the world reports its
  // restart; a second press in between can't ask for another.
  Listen(EventDefine::UI_RestartWorld_OK, [this] {
    if (ButRestart) ButRestart->SetInteractable(true);
    for (auto& f : UI_ZhenfaItems)
      if (f) f->ShowCoolTime();
  });
  Listen(EventDefine::UI_BuffSelectClose, &BattleFloating::OnBuffSelectClose);
  Listen(EventDefine::UI_ShowBossBlood, &BattleFloating::OnShowBossBlood);
  Listen(EventDefine::BossDamageNum, &BattleFloating::OnBossDamage);
  Listen(EventDefine::BossAddSigil, &BattleFloating::OnBossAddSigil);
  Listen(EventDefine::UI_BossSigilSkill, &BattleFloating::OnBossSigilSkill);
  Listen(EventDefine::ChangeVirtualCamera, &BattleFloating::OnChangeVirtualCamera);
  Listen(EventDefine::GuideBattleBegin, &BattleFloating::OnGuideBattleBegin);
  Listen(EventDefine::UI_StoreShake, &BattleFloating::OnStoreShake);
  OnClick("ButSetting", [] { UIExtension::OpenUI("SettingWin"); });
  OnClick("ButExit", [this] { OnExit(); });
  OnClick("ButRestart", [this] { OnRestart(); });
  OnClick("ButSetTurret", [] { UIExtension::OpenUI("SetStationWin"); });
  OnClick("ButStation", [this] {
    // Outside the modes named here the camera event carries id 0.
    uint64_t id = 0;
    if (LevelMode() || Scene() == eSceneType::Infinite) id = M().station.StationId;
    EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Top, id, nullptr, nullptr,
                       glm::vec3(0));
    SetShown(ButStation ? &ButStation->node() : nullptr, false);
  });
  OnClick("ButShip", [this] {
    EventMgr::Dispatch(EventDefine::UI_BackLookShip);
    SetShown(ButShip ? &ButShip->node() : nullptr, false);
  });
  OnClick("StoreBtn", [this] {
    // The battle is paused before the dialog opens. Its rewards are a copy from the last
    // SetBattleInfo, or an empty list if none has arrived yet.
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
    std::vector<RewardItemInfo> rewards;
    if (battleFieldRealInfo) rewards = battleFieldRealInfo->ListRewardItemInfo;
    UIExtension::OpenUI("StoreDlg", rewards);
  });
  if (TogPlay) TogPlay->on_change.Connect(scope(), [this](bool on) { OnPlayToggle(on); });
}

void BattleFloating::RemoveListener() {
  // A negative id means no guide timer is waiting.
  if (TimerId >= 0) GameApp::Timer().CancelTimer(TimerId);
  TimerId = -1;
  for (auto& bar : UI_BloodCtrls)
    if (bar) bar->Destroy();
  // The items were built on child nodes of ZhenFaRoot, so they go before those nodes are
  // destroyed.
  for (auto& f : UI_ZhenfaItems) f.reset();
  // Walks a copy of the child list, because destroying a child may change the list being walked.
  if (ZhenFaRoot)
    for (auto& c : std::vector(ZhenFaRoot->children())) c->DestroyNow();
  BossEntity.reset();
  UIBase::RemoveListener();
}

void BattleFloating::SetBattleInfo(const battle::BattleFieldRealInfo& info) {
  battleFieldRealInfo = info;
  if (KillLab) KillLab->SetNum(info.KillNum, false);
  if (MetalLab) MetalLab->SetNum(info.MetalNum, true);
  if (EnergyLab) EnergyLab->SetNum(info.EnergyNum, true);
  // Reports may repeat the same number of lives, so the flash and the sound run only on a change.
  // From 10 to 9 the text turns red in 0.2 s and white again in 0.2 s, while the SubOne mark takes
  // 0.5 s to appear and 0.5 s to fade. A rise in lives is shown the same way.
  if (info.Life != OldLife) {
    OldLife = info.Life;
    SetText(Text_Life, std::to_string(info.Life));
    if (Text_Life) {
      // Ends a flash still running from the last change, so that two tweens don't pull on the same
      // colour.
      tween::Kill(&Text_Life->node());
      auto* life = Text_Life;
      tween::Tint(*life, GameDef::TextRed, 0.2f).SetOwner(scope()).OnComplete([this, life] {
        tween::Tint(*life, glm::vec4(1), 0.2f).SetOwner(scope());
      });
    }
    if (SubOneImg) {
      tween::Kill(&SubOneImg->node());
      auto* mark = SubOneImg;
      tween::Tint(*mark, GameDef::TextRed, 0.5f).SetOwner(scope()).OnComplete([this, mark] {
        tween::Tint(*mark, GameDef::AlphaZero, 0.5f).SetOwner(scope());
      });
    }
    SoundExtension::PlayUI(GameApp::Sound(), SoundDef::UILost);
  }
  if (Scene() == eSceneType::Infinite) {
    SetText(TextWave, fmt::format("第{}层", info.SpawnNum));
  } else if (LevelMode()) {
    const std::string text = std::to_string(info.SpawnNum);
    SetText(Text_EnemyNum, text);
    // The plate widens by 28 for each digit: "7" gives 88, "12" gives 116 and "105" gives 144.
    if (auto* r = LabWave ? LabWave->Get<widgets::Rect>() : nullptr)
      r->size = {28.f * static_cast<float>(text.size()) + 60.f, 70.f};
  }
}

glm::vec3 BattleFloating::GetDropPos() const {
  // Without a target node the drop position is the world's origin.
  return TransDrop ? overlay::CanvasWorldPosition(*TransDrop) : glm::vec3(0);
}

void BattleFloating::OnUpdate(float elapsed, float real_elapsed) {
  UIBase::OnUpdate(elapsed, real_elapsed);
  if (bPause) return;
  auto& run = M().runTime;
  run.BattleTime += elapsed;
  SetText(TimeText, run.GetBattleTime());
  const auto* step = M().guide.CurStepInfo();
  // During the tutorial buff progress waits for step 600, and an unfinished guide with no current
  // step holds it back too. The clock above has already moved on, so battle time is counted either
  // way.
  if (!M().guide.IsAllComplete() && (!step || step->Id < 600)) return;
  BuffUpdateTime -= elapsed;
  if (BuffUpdateTime > 0) return;
  // Adds the whole drawn wait in one go, so the bar moves in jumps. A first wait of 3 s brings it
  // to 3 / 5 = 0.6.
  UpdateBuffLv(BuffUpdateTimeCopy);
  BuffUpdateTime = BuffUpdateTimeCopy = math::SharedRandom().Range(0.5f, 2.5f);
}

// Adds progress towards the next buff level and does nothing once the level's maximum is reached
// or when there is no level data. Progress beyond the goal is dropped, as the count restarts from
// 0.
void BattleFloating::UpdateBuffLv(float dt) {
  const auto* level = Level();
  if (!level || CurBuffLv >= level->MaxBuffLv) return;
  CurBuffProgress += dt;
  if (SliderBuff) SliderBuff->SetValueSilently(CurBuffProgress / MaxBuffProgress);
  SetText(TextBuffLv, fmt::format("{}/{}", CurBuffLv, level->MaxBuffLv));
  if (CurBuffProgress < MaxBuffProgress) return;
  // The battle stands still while the player chooses; OnBuffSelectClose starts it again and writes
  // the new level, which the text above does not show yet.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  UIExtension::OpenUI("BuffSelectWin");
  CurBuffLv += 1;
  CurBuffProgress = 0;
  M().dynamic.SelectNum = CurBuffLv;
  // Later levels take longer: with a draw of 5, the goal is 5.4 after the first buff and 0.4 * 10
  // + 5 = 9 after the tenth.
  MaxBuffProgress =
      static_cast<float>(CurBuffLv) * 0.4f + static_cast<float>(math::SharedRandom().Range(4, 7));
}

void BattleFloating::OnBuffSelectClose() {
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  const auto* level = Level();
  const int32_t maxLv = level ? level->MaxBuffLv : 0;
  SetText(TextBuffLv, fmt::format("{}/{}", CurBuffLv, maxLv));
  // Empties the bar for the next level, or leaves it full when no level remains.
  if (SliderBuff) SliderBuff->SetValueSilently(CurBuffLv < maxLv ? 0.f : 1.f);
}

// Showing a boss replaces the one on the bar. Hiding works only for the boss now shown, so a late
// hide for an earlier one doesn't close the bar of its successor.
void BattleFloating::OnShowBossBlood(EntityRef e, float maxHp, std::string name, bool show) {
  if (show) {
    BossEntity = e;
    MaxBossHp = maxHp;
    SetShown(BoosBlood.get(), true);
    if (SliderBoss) SliderBoss->SetValueSilently(1);
    SetBossTexts(std::to_string(static_cast<int64_t>(maxHp)));
    for (auto* l : TextBossName) SetText(l, name);
  } else if (BossEntity && *BossEntity == e) {
    SetShown(BoosBlood.get(), false);
    BossEntity.reset();
  }
}

void BattleFloating::OnBossDamage(EntityRef e, float curHp, float, int32_t) {
  if (!BossEntity || !(*BossEntity == e)) return;
  // The check on MaxBossHp avoids a division by zero. The text drops the fraction, so 1234.9 shows
  // as "1234".
  if (SliderBoss && MaxBossHp > 0) SliderBoss->SetValueSilently(curHp / MaxBossHp);
  SetBossTexts(std::to_string(static_cast<int64_t>(curHp)));
}

void BattleFloating::OnBossAddSigil(EntityRef e, int32_t sigils) {
  if (!BossEntity || !(*BossEntity == e)) return;
  // Bit k stands for the sigil with value k + 1. For sigils = 5, binary 00101, slots 0 and 2 show
  // sigils 1 and 3 and the other three are set to None.
  for (int k = 0; k < 5; ++k)
    UI_SigilItems[static_cast<size_t>(k)].SetItem((sigils >> k) & 1 ? static_cast<eSigil>(k + 1)
                                                                    : eSigil::None);
}

void BattleFloating::OnBossSigilSkill(EntityRef, eSigil sigil) {
  const int s = static_cast<int>(sigil);
  // Sigil values start at 1 and slots at 0; None and values above 5 have no slot and are ignored.
  if (s >= 1 && s <= 5) UI_SigilItems[static_cast<size_t>(s - 1)].TriggerSkill();
}

void BattleFloating::OnRestart() {
  log::Info("  TogPlay.isOn={}", TogPlay && TogPlay->is_on());
  bPause = false;
  if (ButRestart) ButRestart->SetInteractable(false);
  EventMgr::Dispatch(EventDefine::UI_RestartWorld);
  // With the toggle already on, setting it again would bring no change to react to, so the play
  // event is raised directly. With it off, SetOn leads through OnPlayToggle, which raises the same
  // event.
  if (TogPlay && TogPlay->is_on()) {
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
    if (KillLab) KillLab->SetNum(0, false);
  } else if (TogPlay) {
    TogPlay->SetOn(true);
  }
  Reset();
}

// Infinite mode asks for its settlement instead of leaving the world at once; scenes outside both
// cases ignore the button.
void BattleFloating::OnExit() {
  if (LevelMode())
    EventMgr::Dispatch(EventDefine::UI_ExitWorld);
  else if (Scene() == eSceneType::Infinite)
    EventMgr::Dispatch(EventDefine::UI_InfiniteSettlement);
}

// Turning the toggle on hides the off image and resumes the battle. Turning it off opens PlayWin
// and pauses; OnBtnPlay later turns the toggle back on.
void BattleFloating::OnPlayToggle(bool on) {
  if (on) {
    bPause = false;
    if (TogOffImage) TogOffImage->color = {0, 0, 0, 0};
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
    return;
  }
  UIExtension::OpenUI("PlayWin");
  bPause = true;
  if (TogOffImage) TogOffImage->color = GameDef::IconColor;
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
}

void BattleFloating::OnBtnPlay() {
  if (TogPlay) TogPlay->SetOn(true);
  // Set here as well, so the clock runs even when the toggle is missing or was on before.
  bPause = false;
}

void BattleFloating::OnChangeVirtualCamera(eCameraType type, uint64_t id, scene::Node*, scene::Node*,
                                           glm::vec3) {
  auto show = [](widgets::Button* b, bool on) { SetShown(b ? &b->node() : nullptr, on); };
  switch (type) {
    case eCameraType::Top:
      show(ButStation, false);
      show(ButShip, false);
      EventMgr::Dispatch(EventDefine::ShowForceField, uint64_t{0}, true);
      break;
    case eCameraType::Ship:
      show(ButShip, false);
      show(ButStation, true);
      break;
    case eCameraType::Turret:
      // A turret view offers the way back to the station, and the way back to the ship only when
      // TurretOnShip is set and answers true for this turret. Otherwise ButShip is left as it was.
      if (TurretOnShip && TurretOnShip(id)) show(ButShip, true);
      show(ButStation, true);
      break;
    default:
      break;
  }
}

void BattleFloating::OnGuideBattleBegin() {
  const auto* step = M().guide.CurStepInfo();
  if (step && step->GuideType == static_cast<int32_t>(eGuideType::Dialogue) && !step->Params.empty() &&
      step->Params[0] > 0) {
    TimerId = GameApp::Timer().AddOnceTimer(scope(), step->Params[0] * 1000, [this] {
      TimerId = -1;
      GameApp::GuideManager().CheckExecute("BattleFloating");
    });
  }
  // Raised with or without a timer; it reaches OnBtnPlay, so the battle starts while the guide's
  // delay runs.
  EventMgr::Dispatch(EventDefine::UI_BtnPlay);
}

void BattleFloating::OnStoreShake() {
  if (Scene() != eSceneType::Battlefield) return;
  // A drop that arrives during the 0.4 s shake starts no second one but is still counted: three
  // quick drops give one shake and "+3".
  if (!bShake && StoreBtn) {
    bShake = true;
    tween::Shake(StoreBtn->node(), 0.4f, {0.4f, 0.4f, 0}, 10).SetOwner(scope()).OnComplete([this] {
      bShake = false;
    });
  }
  ItemNum += 1;
  SetText(StoreNum, fmt::format("+{}", ItemNum));
}

}  // namespace kestrune
