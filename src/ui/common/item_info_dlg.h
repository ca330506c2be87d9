#pragma once
// The small popup that explains an item: its name in the quality colour over a coloured line,
// its reward cell and its description. Any reward cell with the default click opens it; a tap
// on the dimmed backdrop or the panel closes it, a tap on the cell inside leaves it open.
#include <any>
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"
#include "ui/common/title_texts.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune {

class ItemInfoDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_ItemInfoDlg/ItemInfoDlg";

  ItemInfoDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& userData) override;
  void AddListener() override;
  void OnOpen(const std::any& userData) override;
  void OnClose() { DoClose(); }
  using UIBase::OnClose;

  const UI_RewardItem* Item() const { return m_Item.get(); }

 private:
  widgets::Button* Button_Close = nullptr;
  widgets::Button* Button_Dimed = nullptr;
  widgets::Button* Button_Popup = nullptr;
  scene::Node* m_TitleLine = nullptr;
  std::unique_ptr<UI_TitleLineColor> m_TitleLineColor;
  widgets::Label* TextDes = nullptr;
  scene::NodeRef m_ItemTrans;
  std::unique_ptr<UI_RewardItem> m_Item;
};

}  // namespace kestrune
