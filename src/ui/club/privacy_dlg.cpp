/*
 * Builds the consent text with two tappable document titles and turns the answer into a stored key
 * or a quit. The store and the quit action can be swapped through static members; otherwise both
 * come from the running game.
 */
#include "ui/club/privacy_dlg.h"

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "platform/host/host.h"
#include "platform/host/prefs.h"
#include "ui/common/link_click.h"
#include "ui/hub/nodes.h"

namespace kestrune {

std::string PrivacyDlg::Text(std::string_view url) {
  // Both titles link to the same address; only the words differ.
  auto link = [url](std::string_view title) {
    return fmt::format("<link=\"{}\"><#2080FF><u>{}</color></u></link>", url, title);
  };
  return fmt::format(
      "    欢迎使用本游戏，在使用本游戏前，请您充分阅读并理解{}和{}"
      "。了解我们对于个人信息的处理规则和权限申请的目的，特别提醒您注意前述协议中关于我们免除自身责任，"
      "限制您的权力的相关条款及争议解决方式，司法管辖等内容。我们将严格遵守相关法律法规和隐私政策以保护您的"
      "个人隐私。当您点击同意并开始使用本产品时，即表示您已理解并同意该条款内容。如您拒绝，将退出本游戏。",
      link("《用户协议》"), link("《隐私协议》"));
}

host::Prefs& PrivacyDlg::Prefs() { return PrefsOverride ? *PrefsOverride : GameApp::Base().GetPrefs(); }

// Only the key's presence counts, not the value stored under it.
bool PrivacyDlg::Accepted() { return Prefs().Has(std::string(GameDef::QuorvalePrivacy)); }

void PrivacyDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  if (scene::Node* text = hub::FindNode(node(), "PrivacyText")) {
    hub::SetText(text, Text(DocumentUrl));
    text->GetOrAdd<TMP_LinkClick>();
  }
}

void PrivacyDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_OK", [this] { OnOK(); });
  OnClick("Btn_Cancel", [this] { OnCancel(); });
}

void PrivacyDlg::OnOK() {
  // Stored and saved before the event goes out, so a listener that calls Accepted already gets
  // true.
  Prefs().Set(std::string(GameDef::QuorvalePrivacy), std::string(kAccepted));
  Prefs().Save();
  EventMgr::Dispatch(EventDefine::UI_PrivacyOk);
  DoClose();
}

void PrivacyDlg::OnCancel() {
  if (Quit)
    Quit();
  else
    GameApp::Base().RequestQuit();
}

}  // namespace kestrune
