#pragma once
// One material stack of the bag, opened from the shipyard's material grid: its name,
// description, frame, icon and count, with four actions: sell one for energy, use one on the
// ship property chosen in the shipyard, compound three into one of the next quality, and
// strengthen the chosen property with a gold one. Every change tells the shipyard to refresh
// its grid; when the stack is gone the dialog closes.
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune {

class ItemInfoBase;

class MaterialInfoDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/MaterialInfoDlg";
  MaterialInfoDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;
  void BeforeClose() override;

  void OnSale();
  void OnUse();
  void OnOnce();
  void OnStrength();

  std::shared_ptr<ItemInfoBase> itemInfo;

 private:
  void cbSale();
  // Takes `num` of the stack, shows the count left and tells the shipyard.
  void Take(int32_t num);
  // Shows the count left and tells the shipyard; closes when none is left.
  void Report();
  int32_t Count() const;

  // Kept from the opening: the view's record goes with the last of the stack.
  uint64_t id_ = 0;
  int32_t dataId_ = 0, quality_ = 0;
};

}  // namespace kestrune
