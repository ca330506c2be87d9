#pragma once
// The cultivation tab: the role panel over "Meditation" and the skill list over "ScrollView",
// with a one-key insight, paid by a rewarded video, that finishes every running practice.
// It saves the game when it closes. The sign window is a fixed page of the game's signs.
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune {

class UI_RoleSkillInfo;
class UI_SkillListView;

class EvolveWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/EvolveWin";
  EvolveWin();
  ~EvolveWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void BeforeClose() override;
  void OnClose(bool shutdown, const std::any& user_data) override;

  void OnOneKeyInsight();
  // Finishes the practice of every skill in practice, whether its row is shown or not.
  static void FinishAllPractice();

  UI_SkillListView* SkillList() const { return m_SkillListView.get(); }
  UI_RoleSkillInfo* RolePanel() const { return m_RoleSkillInfo.get(); }

 private:
  std::unique_ptr<UI_SkillListView> m_SkillListView;
  std::unique_ptr<UI_RoleSkillInfo> m_RoleSkillInfo;
};

class SignInfoWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/SignInfoWin";
  SignInfoWin() : UIBase(kAsset, eUIGroup::Loading) {}
  void AddListener() override;
};

}  // namespace kestrune
