#pragma once
// The upper part of a wave battle's screen: kills, metal and energy, lives, enemies to come (or
// the endless floor), the battle clock, the buff-level bar that opens the buff choice, the
// boss's bar and sigils, the ships' shield bars, the formation buttons, and the battle's
// controls: play and pause, restart, leave, settings, camera, station loadout and the store.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "battle/objects/worlds/battle_field_info.h"
#include "core/registry/hook.h"
#include "core/ui/ui_base.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/ui_dynamic_num_label.h"
#include "ui/common/zhenfa_item.h"

namespace kestrune {

namespace widgets {
class Slider;
class Toggle;
}  // namespace widgets
enum class eCameraType : int;

class BattleFloating : public UIBase, public battle::IBattlePanel {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_BattlefieldHud/BattleFloating.prefab";

  BattleFloating() : UIBase(kAsset, eUIGroup::Wnd) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnUpdate(float elapsed, float real_elapsed) override;

  void SetBattleInfo(const battle::BattleFieldRealInfo& info) override;
  glm::vec3 GetDropPos() const override;
  void Reset();

  // Whether the battle object of that id is a turret on a ship; the battle layer answers.
  static inline Hook<bool(uint64_t id)> TurretOnShip{"BattleFloating::TurretOnShip"};

  int32_t CurBuffLv = 0;
  float CurBuffProgress = 0, MaxBuffProgress = 5;
  int32_t ItemNum = 0;
  bool paused() const { return bPause; }

 private:
  void FitTopPlate(bool with_buff_bar);
  void BuildFormations();
  void UpdateBuffLv(float dt);
  void OnBuffSelectClose();
  void OnRestart();
  void OnExit();
  void OnPlayToggle(bool on);
  void OnBtnPlay();
  void OnChangeVirtualCamera(eCameraType type, uint64_t id, scene::Node*, scene::Node*, glm::vec3);
  void OnShowBossBlood(EntityRef e, float maxHp, std::string name, bool show);
  void OnBossDamage(EntityRef e, float curHp, float damage, int32_t style);
  void OnBossAddSigil(EntityRef e, int32_t sigils);
  void OnBossSigilSkill(EntityRef e, eSigil sigil);
  void OnGuideBattleBegin();
  void OnStoreShake();
  void SetBossTexts(const std::string& text);
  const cfg::LevelMapData* Level() const;

  bool bPause = true;
  int32_t OldLife = 10;
  std::array<std::unique_ptr<UI_BloodCtrl>, 8> UI_BloodCtrls;
  float MaxBossHp = 0;
  std::optional<EntityRef> BossEntity;
  std::array<std::unique_ptr<UI_ZhenfaItem>, 6> UI_ZhenfaItems;
  std::array<UI_SigilItem, 5> UI_SigilItems;
  float BuffUpdateTime = 0, BuffUpdateTimeCopy = 0;
  int32_t TimerId = -1;
  bool bShake = false;
  std::optional<battle::BattleFieldRealInfo> battleFieldRealInfo;

  widgets::Button *ButExit = nullptr, *ButRestart = nullptr, *ButStation = nullptr, *ButShip = nullptr,
                  *StoreBtn = nullptr;
  widgets::Toggle* TogPlay = nullptr;
  widgets::Image *TogOffImage = nullptr, *SubOneImg = nullptr;
  widgets::Label *Text_Life = nullptr, *Text_EnemyNum = nullptr, *TimeText = nullptr, *TextBuffLv = nullptr,
                 *TextLevel = nullptr, *TextWave = nullptr, *StoreNum = nullptr;
  widgets::Slider *SliderBuff = nullptr, *SliderBoss = nullptr;
  scene::NodeRef Butlt, LabWave, ShipsBlood, TransDrop, BoosBlood, ZhenFaRoot;
  std::array<widgets::Label*, 2> TextBossName{}, TextBossBlood{};
  std::unique_ptr<UI_DynamicNumLabel> KillLab, MetalLab, EnergyLab;
};

}  // namespace kestrune
