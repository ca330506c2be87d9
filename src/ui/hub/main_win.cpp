/*
 * Runs the main hub screen: it fills the player card and currency texts, keeps them current
 * through events, and turns the tab row into window switching. OnInit finds the widgets and sets
 * each tab's lock state, AddListener wires tabs and events, and OnOpen starts the Opening
 * coroutine, which selects a tab, opens its window and fills the card. The tab index ties the
 * parts together: it picks the toggle, the window name and the unlock flag, and CurWinIndex
 * remembers the last tab chosen.
 */
#include "ui/hub/main_win.h"

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "services/sdk/sdk_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

// Compared strictly: level id 400 keeps exploration shut, 401 opens it. InitToggles applies it for
// a player already past it, OnLevelPass when a level is passed.
constexpr int kExploreOpensAbove = 400;
constexpr float kGlowSeconds = 0.9f;

void Write(widgets::Label* label, std::string_view text) {
  if (label) label->SetText(text);
}

// The windows a mode battle may leave behind when the player comes back to exploration.
constexpr std::array<std::string_view, 5> kLeftFromModes{
    "BattlefieldHud", "BattleFloating", "InfiniteSettlementWin", "MineSettlementWin", "RelicSettlementWin"};

}  // namespace

void MainWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  UserFace = hub::Find<widgets::Image>(root, "UserFace");
  ImgEffect = hub::FindNode(root, "ImgEffect");
  hub::SetActive(ImgEffect.get(), false);
  NameText = hub::Find<widgets::Label>(root, "NameText");
  PowerText = hub::Find<widgets::Label>(root, "PowerText");
  LevelText = hub::Find<widgets::Label>(root, "LevelText");
  TextLevelPro = hub::Find<widgets::Label>(root, "TextLevelPro");
  LevelProgress = hub::Find<widgets::Slider>(root, "LevelProgress");
  MetalText = hub::Find<widgets::Label>(root, "MetalText");
  EnergyText = hub::Find<widgets::Label>(root, "EnergyText");
  DiamondText = hub::Find<widgets::Label>(root, "DiamondText");
  TiliText = hub::Find<widgets::Label>(root, "TiliText");
  Status_Diamond = hub::FindNode(root, "Status_Diamond");
  Status_Tili = hub::FindNode(root, "Status_Tili");
  hub::SetActive(Status_Diamond.get(), true);
  hub::SetActive(Status_Tili.get(), false);
  CurWinIndex = -1;
  InitToggles();
}

void MainWin::AddListener() {
  UIBase::AddListener();
  // The player card and the badges only note the tap.
  for (std::string_view name : {"UserInfo", "Status_Diamond", "Status_Metal", "Status_Energy"})
    if (auto* button = hub::Find<widgets::Button>(node(), name))
      OnClick(*button, [name] { log::Info("MainWin {}", name); });
  for (int i = 0; i < kTabCount; ++i)
    if (Toggles[i]) Toggles[i]->on_change.Connect(scope(), [this, i](bool on) { onValueChanged(on, i); });
  Listen(EventDefine::UI_BaseResChange, &MainWin::OnBaseResChange);
  Listen(EventDefine::LingqiChange, &MainWin::OnLingqiChange);
  Listen(EventDefine::RoleLevelUpgrade, &MainWin::OnRoleLevelUp);
  Listen(EventDefine::RoleBreakThrough, &MainWin::OnRoleLevelUp);
  Listen(EventDefine::UI_PowerChange, &MainWin::OnPowerChange);
  Listen(EventDefine::GuideEnableUI, &MainWin::OnGuideEnableUI);
  Listen(EventDefine::LevelPass, &MainWin::OnLevelPass);
}

void MainWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  scope().Run(Opening());
}

// The tab's window is awaited, so the card is written only after that window has opened. An
// exception skips the rest of its branch and is logged, and the mask check at the end still runs.
Task<> MainWin::Opening() {
  auto& runTime = GameApp::Models().runTime;
  try {
    if (runTime.OpenMainUI) {
      // The request is cleared before the first await, so it is honoured once and the next opening
      // falls back to the story levels.
      runTime.OpenMainUI = false;
      SetToggleOn(kExploreTab);
      co_await UIExtension::OpenUIAsync(std::string(WinNames[kExploreTab]));
      InitUserInfo();
      for (auto name : kLeftFromModes) UIExtension::CloseUI(std::string(name));
    } else {
      hub::CheckExecute("MainWin");
      SetToggleOn(kBattleFieldTab);
      co_await UIExtension::OpenUIAsync(std::string(WinNames[kBattleFieldTab]));
      InitUserInfo();
    }
  } catch (const std::exception& e) {
    log::Error("MainWin: {}", e.what());
  }
  // During the first two chapters of the tutorial the mask stays for the tutorial to close.
  if (hub::GuideComplete() || hub::CurGuideId() > 2) UIExtension::CloseUI<MaskWin>();
}

// --- the player card ---

void MainWin::InitUserInfo() {
  Write(NameText, GameApp::SdkMgr().NickName);
  Write(PowerText, ToolsUtils::AmountText(static_cast<int64_t>(GameApp::Models().station.m_AllPower)));
  Write(LevelText, std::to_string(hub::Doc().mrole().level()));
  RefreshLevelProgress();
  OnBaseResChange();
}

// A role that must break through, or is at the level cap, gets a full bar and the plain lingqi
// amount in place of the progress string.
void MainWin::RefreshLevelProgress() {
  RoleModel& role = GameApp::Models().role;
  const GArch::ArchRole& arch = hub::Doc().mrole();
  if (role.NeedBreakThrough() || arch.level() >= GameDef::m_MaxRoleLevel) {
    if (LevelProgress) LevelProgress->SetValue(1);
    Write(TextLevelPro, std::to_string(arch.lingqi()));
  } else {
    if (LevelProgress) LevelProgress->SetValue(role.GetLevelProgress());
    Write(TextLevelPro, role.GetLevelProgressStr());
  }
}

void MainWin::OnBaseResChange() {
  const GArch::BasicResources& res = GameApp::Models().bag.BasicRes();
  Write(MetalText, ToolsUtils::AmountText(static_cast<int64_t>(res.mmetal())));
  Write(EnergyText, ToolsUtils::AmountText(static_cast<int64_t>(res.menergy())));
  Write(DiamondText, ToolsUtils::AmountText(static_cast<int32_t>(res.mdiamond())));
}

void MainWin::OnLingqiChange() {
  Write(LevelText, std::to_string(hub::Doc().mrole().level()));
  RefreshLevelProgress();
}

// A short flare behind the portrait: it swells and fades within a second, so the new level
// reads at once and the card is plain again for the rest of the visit.
void MainWin::OnRoleLevelUp() {
  scene::Node* glow = ImgEffect.get();
  auto* image = glow ? glow->Get<widgets::Image>() : nullptr;
  if (!image) return;
  // A second level-up during the flare stops the running fade first; otherwise two fades would
  // write the same alpha and the older one could hide the node early. Alpha and scale are then
  // reset, as a finished run leaves them at 0 and 1.3.
  if (glow_) glow_->Kill();
  hub::SetActive(glow, true);
  image->color.a = 1;
  glow->scale = glm::vec3(0.8f);
  tween::ScaleTo(*glow, glm::vec3(1.3f), kGlowSeconds).SetEase(tween::Ease::OutQuad).SetOwner(scope());
  glow_ = tween::Fade(*image, 0, kGlowSeconds)
              .SetEase(tween::Ease::InQuad)
              .SetOwner(scope())
              .OnComplete([this] { hub::SetActive(ImgEffect.get(), false); })
              .shared_from_this();
}

void MainWin::OnPowerChange() {
  int32_t power = GameApp::Models().station.GetAllPower();
  Write(PowerText, ToolsUtils::AmountText(static_cast<int64_t>(power)));
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::AllPower, power);
}

// --- the tabs ---

void MainWin::InitToggles() {
  // The flags are set before the loop because SetToggle reads them; in the other order a player
  // past the threshold would see exploration greyed until a later refresh.
  if (hub::Player().curlevelid() > kExploreOpensAbove) {
    hub::SetEnabled(eEnableUI::Explore, 1);
    hub::SetEnabled(eEnableUI::RankingList, 1);
  }
  for (int i = 0; i < kTabCount; ++i) {
    Toggles[i] = hub::Find<widgets::Toggle>(node(), ToggleNames[i]);
    SetToggle(i);
  }
}

// The index doubles as an eEnableUI value, so the tab order must match that enum. A locked tab is
// also switched off, and its background and label take the grey tint; calling this again after an
// unlock restores white.
void MainWin::SetToggle(int index) {
  widgets::Toggle* toggle = Toggles[index];
  if (!toggle) return;
  bool enabled = hub::IsEnabled(static_cast<eEnableUI>(index));
  toggle->SetInteractable(enabled);
  if (!enabled) toggle->SetOn(false);
  glm::vec4 tint = enabled ? glm::vec4(1) : GameDef::DisableColorGray;
  if (auto* background = hub::Find<widgets::Image>(&toggle->node(), "Background")) background->color = tint;
  if (auto* label = hub::Find<widgets::Label>(&toggle->node(), "Text (TMP)")) label->color = tint;
}

// CurWinIndex is recorded before the toggle is switched, so a change callback raised by SetOn
// finds the index already current and opens no wait mask.
void MainWin::SetToggleOn(int index) {
  CurWinIndex = index;
  if (Toggles[index]) Toggles[index]->SetOn(true);
}

// A tab going off closes its window without a sound and leaves CurWinIndex alone, so switching the
// same tab back on opens its window without a mask.
void MainWin::onValueChanged(bool isOn, int index) {
  std::string win(WinNames[index]);
  if (!isOn) {
    UIExtension::CloseUI(win);
    return;
  }
  SoundExtension::PlayClick(GameApp::Sound());
  if (index != CurWinIndex) {
    // A short wait mask; the tab's window closes it when it initialises.
    UIExtension::OpenUI<MaskWin>(MaskWin::kShortWait);
    CurWinIndex = index;
  }
  UIExtension::OpenUI(win);
}

// The unlock index may lie outside the tab row: 4 refreshes the club tab, while 5 or -1 is ignored
// and would otherwise index outside Toggles.
void MainWin::OnGuideEnableUI(int32_t index) {
  if (index >= 0 && index < kTabCount) SetToggle(index);
}

void MainWin::OnLevelPass() {
  if (hub::Player().curlevelid() <= kExploreOpensAbove) return;
  hub::SetEnabled(eEnableUI::Explore, 1);
  SetToggle(kExploreTab);
}

}  // namespace kestrune
