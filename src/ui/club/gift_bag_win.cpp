#include "ui/club/gift_bag_win.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/net/http.h"
#include "platform/widgets/controls/text_input.h"
#include "services/sdk/sdk_manager.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

using Json = nlohmann::json;

void Tip(std::string_view text) { MessageBox::Instance().ShowTip(std::string(text)); }

std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A reply's opening bytes, enough to tell one reply from another in the log.
std::string LogPrefix(std::string_view body) {
  constexpr size_t kShown = 200;
  if (body.size() <= kShown) return std::string(body);
  return fmt::format("{}... ({} bytes)", body.substr(0, kShown), body.size());
}

// A whole number as it stands (never cut to fewer bits), or 0.
int64_t Int(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return 0;
  if (it->is_number_unsigned())
    return it->get<uint64_t>() > INT64_MAX ? 0 : static_cast<int64_t>(it->get<uint64_t>());
  return it->is_number_integer() ? it->get<int64_t>() : 0;
}

// An item of a reply worth granting: "id/unused/level/quality" of a known item, from one up to
// the most the item's count may take.
bool Grantable(const std::string& name, int64_t number) {
  size_t parts = 1;
  for (char c : name) parts += c == '/';
  if (number < 1 || parts < 4) return false;
  int32_t id = 0;
  try {
    id = std::stoi(name.substr(0, name.find('/')));
  } catch (const std::exception&) {
    return false;
  }
  return number <= std::min<int64_t>(GameApp::Models().bag.MaxGrant(id), INT32_MAX);
}

}  // namespace

void GiftBagWin::OnInit(const std::any& user_data) { UIBase::OnInit(user_data); }

void GiftBagWin::AddListener() {
  UIBase::AddListener();
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("Button_Dimed", [this] { DoClose(); });
  OnClick("Btn_Exchange", [this] { OnExchange(); });
}

std::string GiftBagWin::GetSign(int32_t timestamp, std::string_view nonceStr, std::string_view clientId) {
  std::string text = fmt::format("{}{}{}", timestamp, nonceStr, clientId);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

std::string GiftBagWin::RequestBody(const std::string& code, const std::string& characterId,
                                    int32_t timestamp) {
  nlohmann::ordered_json body;
  body["client_id"] = ClientId;
  body["gift_code"] = code;
  body["character_id"] = characterId;
  body["nonce_str"] = NonceStr;
  body["timestamp"] = timestamp;
  body["sign"] = GetSign(timestamp, NonceStr, ClientId);
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void GiftBagWin::OnExchange() {
  UIExtension::OpenUI<MaskWin>();
  std::string code;
  if (auto* input = hub::Find<widgets::TextInput>(node(), "InputCDKey")) code = input->text();
  std::string id = GameApp::SdkMgr().ObjectId;
  // The code itself is a secret that can be redeemed: it stays out of the log.
  log::Info("OnExchange/={}", id);
  if (ApiUrl.empty()) {
    UIExtension::CloseUI<MaskWin>();
    Tip(kFailed);
    return;
  }
  auto t = static_cast<int32_t>(GameApp::Models().runTime.GetCurTime());
  net::HttpRequest request;
  request.method = "POST";
  request.url = ApiUrl;
  request.headers = {"Content-Type: application/json"};
  request.body = RequestBody(code, id, t);
  request.timeout_ms = TimeoutMs;
  // The reply is handled even if the window has closed meanwhile: the code is spent.
  net::Fetch(std::move(request), [](net::HttpReply reply) {
    UIExtension::CloseUI<MaskWin>();
    if (reply.ok) {
      log::Info("API request succeeded {}", LogPrefix(reply.body));
      OnExchangeSuccess(reply.body);
    } else {
      log::Info("gift code: {} {} {}", reply.status, reply.error, LogPrefix(reply.body));
      OnExchangeFail(reply.body);
    }
  });
}

void GiftBagWin::OnExchangeSuccess(const std::string& resText) {
  Json reply = Json::parse(resText, nullptr, false);
  if (!reply.is_object() || !reply.contains("content_obj") || !reply["content_obj"].is_array()) {
    log::Error("gift code: a reply that cannot be read");
    Tip(kFailed);
    return;
  }
  const int64_t stamp = Int(reply, "timestamp");
  const auto t = static_cast<int32_t>(stamp);
  if (t != stamp || Str(reply, "sign") != GetSign(t, Str(reply, "nonce_str"), ClientId) ||
      Str(reply, "c_sign") != GetSign(t, Str(reply, "content"), ClientId)) {
    Tip("签名效验异常！");
    return;
  }
  BagModel& bag = GameApp::Models().bag;
  int granted = 0;
  for (const Json& item : reply["content_obj"]) {
    std::string name = item.is_object() ? Str(item, "name") : std::string();
    int64_t number = item.is_object() ? Int(item, "number") : 0;
    if (!Grantable(name, number)) {
      log::Error("gift code: skipped item '{}' x{}", LogPrefix(name), number);
      continue;
    }
    bag.CreateItem(name, static_cast<int32_t>(number));
    ++granted;
  }
  // Each item granted shows its own tip; a gift of nothing this game can hand out says so.
  if (!granted) {
    Tip(kFailed);
    return;
  }
  GameApp::Archives().SaveGameData();
}

void GiftBagWin::OnExchangeFail(const std::string& resText) {
  Json reply = Json::parse(resText, nullptr, false);
  std::string message = reply.is_object() ? Str(reply, "message") : std::string();
  // The service's own words when they fit a tip (a few short sentences); anything longer is
  // a broken page, not a message for the player.
  constexpr size_t kLongestMessage = 120;
  Tip(message.empty() || message.size() > kLongestMessage ? std::string(kFailed) : message);
}

}  // namespace kestrune
