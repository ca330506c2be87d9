/*
 * Keeps no values of its own: the controls are filled from the saved settings, and each change is
 * written straight back to them. OnInit builds one toggle for each row of kSwitches and then calls
 * ResetInfo, which copies the stored values into the controls. AddListener connects the sliders
 * and buttons. The handlers change the settings in memory and apply them, and BeforeClose has the
 * archives save the game.
 */
#include "ui/club/setting_win.h"

#include <functional>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/ui_setting.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "core/utils/node_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/host.h"
#include "platform/store/local_store.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

// Looked up on each use instead of being kept, so a handler that runs later writes to the settings
// the models hold at that moment.
GArch::ArchSetting& S() { return GameApp::Models().setting.ArchSetting(); }

// A switch of the dialog: its node, the stored flag, and what else a change does.
struct SwitchInfo {
  std::string_view node;
  bool (GArch::ArchSetting::*get)() const;
  void (GArch::ArchSetting::*set)(bool);
  int automation;  // the eUISetting raised on a change, or -1
};

// A row's position is also its index in toggles_, whose size in the header has to match when a row
// is added or removed.
constexpr std::array<SwitchInfo, 7> kSwitches{{
    {"ShowHp", &GArch::ArchSetting::bshowhptip, &GArch::ArchSetting::set_bshowhptip, -1},
    {"ShowHit", &GArch::ArchSetting::bshowhiteffect, &GArch::ArchSetting::set_bshowhiteffect, -1},
    {"ShowExplode", &GArch::ArchSetting::bshowexplode, &GArch::ArchSetting::set_bshowexplode, -1},
    {"AutoSelSkill", &GArch::ArchSetting::bautoselskill, &GArch::ArchSetting::set_bautoselskill,
     static_cast<int>(eUISetting::AutoSelSkill)},
    {"AutoSkill", &GArch::ArchSetting::bautoskill, &GArch::ArchSetting::set_bautoskill,
     static_cast<int>(eUISetting::AutoSkill)},
    {"AutoSpeed2X", &GArch::ArchSetting::bspeed2x, &GArch::ArchSetting::set_bspeed2x,
     static_cast<int>(eUISetting::AutoSpeed2X)},
    {"GrapQuality", &GArch::ArchSetting::bgrapquality, &GArch::ArchSetting::set_bgrapquality, -1},
}};
// The index of the "GrapQuality" row above; it has to follow that row if the order changes.
constexpr size_t kGrapQuality = 6;

}  // namespace

SettingWin::SettingWin() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}

SettingWin::~SettingWin() = default;

void SettingWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  for (auto name : {"Btn_Save", "Btn_Load", "BtnStoreCloud", "BtnStoreCloudGet"})
    hub::SetActive(node()->FindDeep(name), false);
  // The device's own account has no id worth showing: say the progress stays on this device.
  const std::string& id = hub::Doc().mplayer().id();
  hub::SetText(node(), "UserIDText",
               id == store::LocalStore::kObjectId ? "离线游戏 · 进度保存在本机" : "用户ID:" + id);
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    const SwitchInfo& info = kSwitches[i];
    // The callback outlives the loop, so it captures copies of the row and index.
    toggles_[i] = std::make_unique<UI_Toggle>(hub::FindNode(node(), info.node), false, [info, i](bool on) {
      (S().*info.set)(on);
      // The flag is already stored here, so a listener that reads the settings sees the new value.
      // AutoSkill raises the event; ShowHp, with -1, is only stored.
      if (info.automation >= 0)
        EventMgr::Dispatch(EventDefine::UI_SettingChanged, static_cast<eUISetting>(info.automation), on);
      // The call passes no value, so it has to come after the flag is stored.
      if (i == kGrapQuality) GameApp::Models().setting.SetGrapQuality();
    });
  }
  // Comes last because ResetInfo uses every entry of toggles_ without a null check.
  ResetInfo();
}

// Needs the toggles OnInit made. The sliders are set silently, so showing a stored volume does not
// count as a change by the player.
void SettingWin::ResetInfo() {
  if (auto* bgm = hub::Find<widgets::Slider>(node(), "BgmSlider")) bgm->SetValueSilently(S().bgmvalue());
  if (auto* sound = hub::Find<widgets::Slider>(node(), "SoundSlider"))
    sound->SetValueSilently(S().soundvalue());
  // A cloud save or load costs one cloud-save card.
  const int32_t cards = GameApp::Models().bag.BasicRes().mcloudnum();
  for (auto name : {"TextSaveNum", "TextLoadNum"})
    if (auto* text = hub::Find<widgets::Label>(node(), name)) Expand::SetText(*text, 1, cards);
  for (size_t i = 0; i < kSwitches.size(); ++i) toggles_[i]->SetValue((S().*kSwitches[i].get)());
  bool automation = hub::IsEnabled(eEnableUI::AutoSkill);
  // All three automation switches depend on the one AutoSkill unlock; the rows with -1 are left as
  // they are.
  for (const SwitchInfo& info : kSwitches)
    if (info.automation >= 0) hub::SetActive(node()->FindDeep(info.node), automation);
}

void SettingWin::AddListener() {
  UIBase::AddListener();
  OnClick("BtnTap", [this] { OnBtnTap(); });
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("Button_Dimed", [this] { DoClose(); });
  if (auto* bgm = hub::Find<widgets::Slider>(node(), "BgmSlider"))
    bgm->on_change.Connect(scope(), [this](float v) { onBgmValueChanged(v); });
  if (auto* sound = hub::Find<widgets::Slider>(node(), "SoundSlider"))
    sound->on_change.Connect(scope(), [this](float v) { onSoundValueChanged(v); });
}

void SettingWin::RemoveListener() {
  // An entry is null until OnInit has built it, hence the check.
  for (auto& toggle : toggles_)
    if (toggle) toggle->RemoveListener();
  UIBase::RemoveListener();
}

// The handlers touch only the settings in memory; without this call their changes would wait for
// some other save.
void SettingWin::BeforeClose() {
  UIBase::BeforeClose();
  GameApp::Archives().SaveGameData();
}

// The volume call receives the sound service but not v, so the new value is stored first. The
// effect volume below works the same way.
void SettingWin::onBgmValueChanged(float v) {
  S().set_bgmvalue(v);
  SoundExtension::SetBgmVolume(GameApp::Sound());
}

void SettingWin::onSoundValueChanged(float v) {
  S().set_soundvalue(v);
  SoundExtension::SetSoundVolume(GameApp::Sound());
}

void SettingWin::OnBtnTap() { GameApp::Base().OpenUrl(StorePageUrl); }

}  // namespace kestrune
