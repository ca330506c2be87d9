#pragma once
// The club tab: the normal and the perfect loot box (single draws for a key, the day's free
// draw, metal purchases or key videos, ten and a hundred draws), the resource and weapon offers
// with their video renewals and the weapon countdown, and the market page of twelve goods.
// Prices, counters and draws come from the club model; the reveal dialogs grant the items.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"
#include "platform/widgets/controls/selectable.h"
#include "services/sdk/sdk_types.h"
#include "ui/club/club_ui_item.h"

namespace kestrune {

class ClubWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Club/ClubWin";

  ClubWin();
  ~ClubWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnUpdate(float elapsed, float real_elapsed) override;

  void OnRefreshClub();
  void OnRefreshClubWeapon();
  void RefreshBox();
  void RefreshRes();
  void RefreshMarket();
  void SetClubItem(ClubUIItem::Row row, int index);
  // The number of perfect keys a key video grants today.
  static int32_t VideoKeys(int32_t prefectValid) { return 5 * prefectValid + 10; }

  void OnNBtnKey();
  void OnNBtnFree();
  void OnNBtnVideo();
  void DrawNormal(int num);
  void OnPBtnKey();
  void OnPBtnFree();
  void OnPBtnVideo();
  void DrawPrefect(int num);
  void OnResBtnVideo();
  void OnTBtnVideo();
  void PBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);
  void ResBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);
  void TBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);
  void onTogValueChanged(bool ison, int index);

  ClubUIItem* Cell(int slot) const { return ClubUIItems[static_cast<size_t>(slot)].get(); }
  float secondsTime = 0;

 private:
  // A reveal is open or loading: a second draw would lose its items.
  static bool Revealing();
  void OpenReveal(RewardItemInfo drawn);
  void ShowCountdown(int32_t seconds, std::string_view unknown);
  // A draw button for `needed` keys of `have`: with too few it wears its disabled look but still
  // takes the tap, which says what is missing.
  void ShowKeyButton(std::string_view name, int32_t have, int32_t needed);

  std::map<std::string, widgets::StateLook, std::less<>> keyLooks_;  // the buttons' own looks

  std::array<std::unique_ptr<ClubUIItem>, 18> ClubUIItems;
};

}  // namespace kestrune
