#pragma once
// Asks the player to accept the user agreement and the privacy policy. Accepting keeps the
// consent in the preference store and raises UI_PrivacyOk, on which the title logs in;
// refusing quits the game. Nothing opens it for now.
#include <functional>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune::host {
class Prefs;
}

namespace kestrune {

class PrivacyDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Privacy/PrivacyDlg";
  static constexpr std::string_view kAccepted = "PrivacyOK";
  // The address of the two documents; the launcher may point it elsewhere.
  static inline std::string DocumentUrl = "https://www.kestrune.cn/legal/privacy.html";
  // The preference store and the quit; the host's unless a test replaces them.
  static inline host::Prefs* PrefsOverride = nullptr;
  static inline std::function<void()> Quit;

  PrivacyDlg() : UIBase(kAsset, eUIGroup::MessageBox, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOK();
  void OnCancel();
  static std::string Text(std::string_view url);
  static bool Accepted();

 private:
  static host::Prefs& Prefs();
};

}  // namespace kestrune
