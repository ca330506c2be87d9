#pragma once
// The title window, the first one the player sees. It starts the store service and logs the
// player in, offers to continue the saved game, to begin a new one or, after a failed load, to
// restore the recovery file; then it binds the player models to the archive, checks that the
// archive belongs to the logged-in player, waits for the background preload if need be and
// hands over to the hub. It stays open under the hub until the level page or the tutorial's
// first dialogue closes it.
#include <any>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune::widgets {
class Button;
class Label;
class Slider;
}  // namespace kestrune::widgets

namespace kestrune {

class StartWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Start/StartWin";
  static constexpr std::string_view kDamaged =
      "存档已损坏，无法读取。\n损坏的文件已改名保留在存档文件夹里，\n可以点击开始游戏重新开始。";
  static constexpr std::string_view kUnreadable = "存档无法读取。\n可以点击“新的征程”开始新游戏。";

  StartWin() : UIBase(kAsset, eUIGroup::Mask) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;

  void OnSdkInitAndLogin();
  void OnStoreLogin();
  void OnLogin(bool ok, int32_t code, std::string message);
  void OnLoginOut();
  void OnLogOut();
  void OnGameStart();
  void OnGameNew();
  void OnGameNew_cb();
  void OnRecoverArchive();
  void RecoverArchive_OK();
  void GameInit();
  void GameStart();
  void OnPreLoadResProgress(int32_t total, int32_t loaded);
  void OnPreLoadResOK();
  void OnArchivedError(int32_t supported, int32_t read);
  void SetSoundVolume();
  bool IsShowStartBtn() const { return IsLogined; }

  widgets::Button* Button_Start = nullptr;
  widgets::Button* StoreLogin = nullptr;
  widgets::Button* LoginOut = nullptr;
  widgets::Button* CloudArchive = nullptr;
  scene::NodeRef LoadingRoot;
  widgets::Slider* LoadingSlider = nullptr;
  widgets::Label* TextLogin = nullptr;
  widgets::Label* TextVer = nullptr;
  bool IsLoaded = false;
  bool IsLogined = false;
  bool bStartWaitLoading = false;
  scene::NodeRef TransTwinkles;
  widgets::Button* NewBtn = nullptr;

 private:
  void SetStatus(std::string_view text);
  void ShowStatus(bool on);
  // Start and New together: both shown and usable after a login, both held during a load.
  void ShowArchiveButtons(bool on);
  void EnableArchiveButtons(bool on);
  // A load or new game that failed: the recovery file is the way on.
  void OfferRecovery(std::string_view why);
  // A load that found nothing readable: the damaged files are set aside, the player is told
  // and may start anew.
  void OfferNewGame(std::string_view why);
  bool OwnerCheck();
};

}  // namespace kestrune
