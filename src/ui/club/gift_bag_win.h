#pragma once
// Gift codes: the player types a code and the game asks the store platform's redemption
// service for it in one signed request. A good reply carries the items and two signatures
// the game checks before it adds the items and saves; a refusal carries the message shown.
// No address, no answer in time or a reply that cannot be read shows the failure tip.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune {

class GiftBagWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_GiftBag/GiftBagWin";
  static constexpr std::string_view kPath = "/api/v1.0/cdk/game/submit-simple";
  static constexpr std::string_view kFailed = "兑换失败，请稍后再试！";
  // The redemption service's address (none: codes cannot be redeemed), the game's client id
  // there and the request's nonce; the launcher sets them from its options.
  static inline std::string ApiUrl;
  static inline std::string ClientId = "kestrune0client001";
  static inline std::string NonceStr = "QVXKN";
  static inline int TimeoutMs = 5000;

  GiftBagWin() : UIBase(kAsset, eUIGroup::Wnd2, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;

  void OnExchange();
  // Lower-case hexadecimal SHA-1 of the time, the nonce and the client id written together.
  static std::string GetSign(int32_t timestamp, std::string_view nonceStr, std::string_view clientId);
  static std::string RequestBody(const std::string& code, const std::string& characterId, int32_t timestamp);
  static void OnExchangeSuccess(const std::string& resText);
  static void OnExchangeFail(const std::string& resText);
};

}  // namespace kestrune
