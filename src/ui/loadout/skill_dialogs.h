#pragma once
// The details of one skill (its stats, level and realm, with the realm breakthrough paid in
// spirit stones) and of one formation (its stats only), each over the dimmed hub.
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"
#include "ui/common/skill_item.h"
#include "ui/common/zhenfa_item.h"

namespace kestrune {

class SkillInfoDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/SkillInfoDlg";
  SkillInfoDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void RefreshData();
  void OnBtnBreakthrough();

  std::shared_ptr<SkillItemInfo> itemInfo;
  const UI_SkillItem& SkillButton() const { return m_SkillItem; }

 private:
  UI_SkillItem m_SkillItem;
};

class ZhenFaInfoDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/ZhenFaInfoDlg";
  ZhenFaInfoDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  int32_t m_index = 0;
  std::shared_ptr<ZhenFaItemInfo> itemInfo;

 private:
  std::unique_ptr<UI_ZhenfaItem> m_ZhenfaItem;
};

}  // namespace kestrune
