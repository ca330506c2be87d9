#pragma once
// The lower part of a wave battle's screen: the six-slot skill bar to pick the skill to cast,
// the lingqi and station-shield bars, the automatic-casting and double-speed switches, and the
// rows of assist and sigil icons the battle's buffs add. It holds no battle logic: the world
// refreshes its bars, everything else reaches it as events.
#include <array>
#include <memory>
#include <string_view>

#include "battle/objects/worlds/battle_field_info.h"
#include "core/ui/ui_base.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/skill_item.h"

namespace kestrune {

namespace widgets {
class Slider;
class Toggle;
}  // namespace widgets
enum class eUISetting : int;

class BattlefieldHud : public UIBase, public battle::IBattleHud {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_BattlefieldHud/BattlefieldHud.prefab";
  static constexpr std::string_view kAssistPrefab =
      "Assets/Res/HotRes/UI/WinPrefab/UI_BattlefieldHud/BuffProp.prefab";
  static constexpr std::string_view kSigilPrefab =
      "Assets/Res/HotRes/UI/WinPrefab/UI_BattlefieldHud/SigilItemPrefab.prefab";

  BattlefieldHud() : UIBase(kAsset, eUIGroup::Hud) {}
  void OnInit(const std::any& user_data) override;
  void OnOpen(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnClose(bool shutdown, const std::any& user_data) override;

  void RefreshLingqiSlider() override;
  void RefreshShieldSlider() override;
  void RefreshCoolTime();
  UI_SkillItem* GetSkillItem(int32_t skillid);
  void SelSkillItem(int32_t index);
  int32_t CurSel() const { return curSel; }
  const std::array<std::unique_ptr<UI_SkillItem>, 6>& Skills() const { return Skills_; }

 private:
  void OnPlayWorld(bool play);
  void OnRestartWorld();
  void ShowSpeed();
  void OnSpeedChange(bool on);
  void BuildRows();
  void BuildSkills();
  void BuildIcons();
  void DestroySkills();
  void OnUseSkill(int32_t skillid);
  void OnBuffSelectClose();
  void OnAutoSkillSelect(int32_t skillid);
  void OnSettingChanged(eUISetting setting, bool on);
  void OnNexusAddForce(uint64_t id, float value);
  void RaiseSelection(bool select, int32_t skillid);
  bool Unlocked(int index) const;
  void UpdateSkillTip();

  widgets::Slider *LingqiSlider = nullptr, *ForceFieldSlider = nullptr;
  widgets::Label *TextLingqi = nullptr, *TextForce = nullptr, *TextSkillTip = nullptr,
                 *AutoSkillText = nullptr;
  scene::NodeRef ImgLingqi, ImgForce, AssistRoot, SigilRoot, Bottom;
  widgets::Toggle *AutoSkill = nullptr, *Speed2 = nullptr;
  widgets::Button* AutoSkillTip = nullptr;
  std::array<std::unique_ptr<UI_SkillItem>, 6> Skills_;
  std::array<UI_AssistItem, 3> Assists;
  std::array<UI_SigilItem, 5> Sigils;
  int32_t curSel = -1;
  int32_t TimerId = -1;
  int32_t SpeedTimerId = -1;
  bool bShowSpeed = false;
  bool skillTipWanted = false, skillCast = false;
};

}  // namespace kestrune
