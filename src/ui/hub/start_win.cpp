/*
 * Drives the title screen from login to the start of play. Opening it starts the store login;
 * OnLogin reveals the archive buttons, and each archive choice, whether continuing, starting anew
 * or restoring, obtains the data and then goes through GameInit. GameInit binds the models, checks
 * the owner and either calls GameStart at once or sets bStartWaitLoading, in which case
 * OnPreLoadResOK calls it. IsLoaded and bStartWaitLoading thus let the preload and the player's
 * choice finish in either order.
 */
#include "ui/hub/start_win.h"

#include "archive/archives_mgr.h"
#include "archive/document.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/host/host.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sdk/sdk_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/network_time.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr float kMusicFadeIn = 3.0f;

void Show(widgets::Button* button, bool on) {
  if (button) button->node().SetActive(on);
}

void Enable(widgets::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

void StartWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  bStartWaitLoading = false;
  // Preloading may have finished before this window existed, and then no later event would set the
  // flag, so the state is read here as well.
  IsLoaded = GameApp::PreResMgr().bLoadFinish;
  scene::Node* root = node();
  StoreLogin = hub::Find<widgets::Button>(root, "StoreLogin");
  Button_Start = hub::Find<widgets::Button>(root, "Button_Start");
  LoginOut = hub::Find<widgets::Button>(root, "LoginOut");
  LoadingRoot = hub::FindNode(root, "Loading");
  LoadingSlider = hub::Find<widgets::Slider>(root, "LoadingSlider");
  TextLogin = hub::Find<widgets::Label>(root, "TextLogin");
  TextVer = hub::Find<widgets::Label>(root, "TextVer");
  TransTwinkles = hub::FindNode(root, "Twinkles");
  CloudArchive = hub::Find<widgets::Button>(root, "CloudArchive");
  NewBtn = hub::Find<widgets::Button>(root, "NewBtn");

  Show(StoreLogin, false);
  Show(Button_Start, false);
  Show(LoginOut, false);
  Show(CloudArchive, false);
  Show(NewBtn, false);
  hub::SetActive(LoadingRoot.get(), false);
  ShowStatus(false);
  if (TextVer) TextVer->SetText("版本号:" + std::string(GameDef::GameVerion));
  // A store started earlier in this run (the player came back to the title) logs in again.
  if (GameApp::SdkMgr().sdkType != eSdkType::None) {
    IsLogined = false;
    SetStatus("游戏登陆中...");
    ShowStatus(true);
  } else {
    IsLogined = true;
  }
  GameApp::Archives().ClearCache();
}

void StartWin::AddListener() {
  UIBase::AddListener();
  if (StoreLogin) OnClick(*StoreLogin, [this] { OnStoreLogin(); });
  if (Button_Start) OnClick(*Button_Start, [this] { OnGameStart(); });
  if (LoginOut) OnClick(*LoginOut, [this] { OnLoginOut(); });
  if (CloudArchive) OnClick(*CloudArchive, [this] { OnRecoverArchive(); });
  if (NewBtn) OnClick(*NewBtn, [this] { OnGameNew(); });
  Listen(EventDefine::PreLoadResOK, &StartWin::OnPreLoadResOK);
  Listen(EventDefine::PreLoadResProgress, &StartWin::OnPreLoadResProgress);
  Listen(EventDefine::UI_Login, &StartWin::OnLogin);
  Listen(EventDefine::UI_LogOut, &StartWin::OnLogOut);
  Listen(EventDefine::ArchivedError, &StartWin::OnArchivedError);
  Listen(EventDefine::UI_PrivacyOk, &StartWin::OnSdkInitAndLogin);
}

void StartWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  SoundExtension::PlayBgm(GameApp::Sound(), SoundDef::GameBgm, kMusicFadeIn);
  OnSdkInitAndLogin();
}

void StartWin::SetStatus(std::string_view text) {
  if (TextLogin) TextLogin->SetText(text);
}

void StartWin::ShowStatus(bool on) {
  if (TextLogin) TextLogin->node().SetActive(on);
}

void StartWin::ShowArchiveButtons(bool on) {
  Show(Button_Start, on);
  Show(NewBtn, on);
}

void StartWin::EnableArchiveButtons(bool on) {
  Enable(Button_Start, on);
  Enable(NewBtn, on);
}

// --- login ---

void StartWin::OnSdkInitAndLogin() {
  // Reached on opening and again on UI_PrivacyOk, so Init can run more than once for one window.
  GameApp::SdkMgr().Init();
  OnStoreLogin();
}

// The button stays disabled while a login is pending, which stops a second tap; a failed OnLogin
// or an OnLogOut enables it again.
void StartWin::OnStoreLogin() {
  Enable(StoreLogin, false);
  GameApp::SdkMgr().Login();
}

void StartWin::OnLogin(bool ok, int32_t code, std::string message) {
  if (ok) {
    IsLogined = true;
    ShowStatus(false);
    // A start or new game held the buttons; a fresh login makes them usable again.
    EnableArchiveButtons(true);
    ShowArchiveButtons(IsLogined);
    Show(StoreLogin, false);
    Show(LoginOut, true);
    return;
  }
  Enable(StoreLogin, true);
  Show(StoreLogin, true);
  ShowStatus(true);
  // A cancelled login gets a status line and no message box, while every other failure code gets
  // both. LoginOut is shown in either case, so the player can reset the login.
  if (code == 80002) {
    SetStatus("登录取消");
    Show(LoginOut, true);
    return;
  }
  if (code == 1200) message = "登陆异常！\n请点击右下方退出登录按钮，重新登录游戏。";
  SetStatus(message);
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::Only_OK, message));
  Show(LoginOut, true);
}

void StartWin::OnLoginOut() {
  Enable(LoginOut, false);
  IsLogined = false;
  // Clearing the wait flag keeps a preload that finishes after the logout from starting the game.
  bStartWaitLoading = false;
  ShowArchiveButtons(false);
  // The archive in memory belongs to the player leaving; the next player's file must never
  // receive it, so nothing is saved until an archive is loaded or created again.
  GameApp::Archives().ReleaseGameData();
  GameApp::SdkMgr().LoginOut();
}

void StartWin::OnLogOut() {
  Enable(StoreLogin, true);
  Show(StoreLogin, true);
  Show(LoginOut, false);
  Enable(LoginOut, true);
  SetStatus("请点击登录...");
}

// --- the three archive choices ---

void StartWin::OfferRecovery(std::string_view why) {
  log::Warn("{}", why);
  Show(CloudArchive, true);
}

void StartWin::OfferNewGame(std::string_view why) {
  // The load has tried the archive, its copy and the recovery file: nothing is left to
  // restore. The unreadable files are renamed, not deleted, and both buttons lead on.
  log::Warn("{}", why);
  // A non-empty result selects the message that says the damaged files were kept under new names;
  // an empty one selects the message that points to a new game.
  const bool kept = !GameApp::Archives().SetAsideDamaged().empty();
  ShowArchiveButtons(true);
  EnableArchiveButtons(true);
  MessageBox::Instance().ShowMessageBox(
      MessageBoxInfo(eMessageBoxType::Only_OK, std::string(kept ? kDamaged : kUnreadable)));
}

// The buttons are held first, so a second tap cannot load twice. Two failures then part ways: a
// falsy result leads to OfferNewGame, which frees the buttons, while an exception, from the load
// or from GameInit, reveals the restore button and leaves them held.
void StartWin::OnGameStart() {
  EnableArchiveButtons(false);
  try {
    archive::LoadResult loaded = GameApp::Archives().LoadGameData();
    if (!loaded) return OfferNewGame(loaded.error);
    GameInit();
  } catch (const std::exception& e) {
    OfferRecovery(e.what());
  }
}

void StartWin::OnGameNew() {
  MessageBoxInfo info(eMessageBoxType::OK_Cancel, "确定要重新开始游戏吗?");
  MessageBox::Instance().ShowMessageBox(info, scope().Bind([this] { OnGameNew_cb(); }));
}

void StartWin::OnGameNew_cb() {
  EnableArchiveButtons(false);
  try {
    GameApp::Archives().NewGameData();
    GameInit();
  } catch (const std::exception& e) {
    OfferRecovery(e.what());
  }
}

void StartWin::OnRecoverArchive() {
  MessageBoxInfo info(eMessageBoxType::OK_Cancel,
                      "存档将恢复到上一次正常运行的版本！\n可能会有回档。是否继续操作？");
  MessageBox::Instance().ShowMessageBox(info, scope().Bind([this] { RecoverArchive_OK(); }));
}

void StartWin::RecoverArchive_OK() {
  log::Info("RecoverArchive_OK---");
  try {
    // No recovery file (or an unreadable one) leaves nothing to start with: the window stays
    // as it is, the restore button still offered.
    if (!GameApp::Archives().LoadGameRecover()) {
      log::Warn("no usable recovery file");
      return;
    }
    GameInit();
  } catch (const std::exception& e) {
    OfferRecovery(e.what());
  }
}

// --- preparing the game ---

bool StartWin::OwnerCheck() {
  if (GameDef::IsDebug) return true;
  GArch::ArchPlayer& player = hub::Player();
  const std::string& id = GameApp::SdkMgr().ObjectId;
  if (player.id() == id && archive::GetUserID(player) == id) return true;
  // An archive that does not match the logged-in id is refused once the role is past level 1: at
  // level 2 the tip shows, the buttons come back and GameInit stops, while at level 1 it is let
  // through.
  if (hub::Doc().mrole().level() > 1) {
    MessageBox::Instance().ShowTip("游戏存档不匹配！");
    EnableArchiveButtons(true);
    return false;
  }
  archive::SetUserID(player, player.id());
  return true;
}

// The shared last stretch of all three archive choices. When the owner check refuses an archive,
// the models are already bound and the time request is already running; the start, the wait for
// the preload and the ad setup are what is skipped.
void StartWin::GameInit() {
  GameApp::Models().Init(hub::Doc());
  hub::RequestNetworkTime();
  SetSoundVolume();
  SoundExtension::PlayClick(GameApp::Sound());
  if (!OwnerCheck()) return;
  if (IsLoaded) {
    GameStart();
  } else {
    ShowArchiveButtons(false);
    bStartWaitLoading = true;
    SetStatus("游戏资源加载中...");
    ShowStatus(true);
    hub::SetActive(LoadingRoot.get(), true);
  }
  GameApp::SdkMgr().InitAD();
}

void StartWin::SetSoundVolume() {
  SoundExtension::SetBgmVolume(GameApp::Sound());
  SoundExtension::SetSoundVolume(GameApp::Sound());
}

// From guide id 2 on, a fade to black covers the change; id 1 starts without it. SceneChange is
// sent before GameStart, with the twinkles hidden in between.
void StartWin::GameStart() {
  if (hub::CurGuideId() > 1) UIExtension::OpenUI<MaskWin>(MaskWin::kFadeToBlack);
  EventMgr::Dispatch(EventDefine::SceneChange, 0, 0);
  hub::SetActive(TransTwinkles.get(), false);
  EventMgr::Dispatch(EventDefine::GameStart);
}

// A total of zero would mean dividing by zero and is ignored; 30 of 120 loaded sets the slider to
// 0.25.
void StartWin::OnPreLoadResProgress(int32_t total, int32_t loaded) {
  if (LoadingSlider && total > 0)
    LoadingSlider->SetValue(static_cast<float>(loaded) / static_cast<float>(total));
}

// Finishing the preload starts the game only if GameInit is already waiting; otherwise IsLoaded is
// remembered and a later GameInit starts it directly.
void StartWin::OnPreLoadResOK() {
  IsLoaded = true;
  hub::SetActive(LoadingRoot.get(), false);
  if (bStartWaitLoading) GameStart();
}

// The box offers OK alone, and its callback asks the application to quit. The callback captures
// nothing from the window, so it does not depend on the window still being open.
void StartWin::OnArchivedError(int32_t supported, int32_t read) {
  MessageBoxInfo info(eMessageBoxType::Only_OK,
                      fmt::format("存档版本更新异常！\n（适配版本:V{}.0/读取版本:V{}.0）", supported, read));
  MessageBox::Instance().ShowMessageBox(info, [] { GameApp::Base().RequestQuit(); });
}

}  // namespace kestrune
