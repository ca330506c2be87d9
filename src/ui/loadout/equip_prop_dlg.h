#pragma once
// The role's summed equipment properties, one numbered line each, over the dimmed
// cultivation tab; or, opened with a relic run's card shop, the cards the run has taken, and
// then closing it resumes the battle. A tap anywhere on the list closes it.
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune {

class RandCard;

class EquipPropDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_PropDlg/EquipPropDlg";
  static constexpr std::string_view kLine = "Assets/Res/HotRes/UI/WinPrefab/UI_PropDlg/AddPropText";
  static constexpr std::string_view kRelicLine =
      "Assets/Res/HotRes/UI/WinPrefab/UI_PropDlg/RelicPropItem.prefab";
  EquipPropDlg() : UIBase(kAsset, eUIGroup::Dialog) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnBtnAdditionProp();

 private:
  Task<> OnShowProp();
  Task<> OnShowRelicProp(std::shared_ptr<RandCard> card);
  bool Isrelic = false;
};

}  // namespace kestrune
