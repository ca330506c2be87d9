#pragma once
// The role's summed equipment properties, one numbered line each, over the dimmed
// cultivation tab; a tap anywhere on the list closes it.
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune {

class EquipPropDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_PropDlg/EquipPropDlg";
  static constexpr std::string_view kLine = "Assets/Res/HotRes/UI/WinPrefab/UI_PropDlg/AddPropText";
  EquipPropDlg();
  void OnInit(const std::any& user_data) override;
  void AddListener() override;

 private:
  Task<> OnShowProp();
};

}  // namespace kestrune
