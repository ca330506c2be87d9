#pragma once
// Small parts of the battle displays: an assist buff's icon, a sigil's icon (the player's row
// and the boss's), and the shield bar of one of the player's ships. Each wraps a node its owner
// made and destroys.
#include <array>
#include <memory>
#include <string_view>

#include "core/events/game_types.h"
#include "platform/async/scope.h"
#include "platform/scene/node.h"

namespace kestrune {

class SpaceShipItemInfo;
namespace widgets {
class Image;
class Label;
}  // namespace widgets

class UI_AssistItem {
 public:
  void Init(scene::Node* transform, int32_t index);
  void SetItem(int32_t index);
  void Destroy();

 private:
  scene::NodeRef m_Transform;
  widgets::Image *m_ImageBg = nullptr, *m_Icon = nullptr;
};

class UI_SigilItem {
 public:
  void Init(scene::Node* transform);
  void Init(scene::Node* transform, int32_t index);
  // The player's sigil line at that index of the battle's list.
  void SetItem(int32_t index);
  // A boss's sigil, framed by the player's level of the same sigil (blue when none).
  void SetItem(eSigil esigil);
  void TriggerSkill();
  void Destroy();
  scene::Node* Root() const { return m_Transform.get(); }

 private:
  void Show(int32_t base, int32_t frameQuality);
  scene::NodeRef m_Transform;
  widgets::Image *ImgFrame = nullptr, *m_Icon = nullptr, *ImgEffect = nullptr;
};

class UI_BloodCtrl {
 public:
  static constexpr std::string_view kPrefab =
      "Assets/Res/HotRes/UI/WinPrefab/UI_BattlefieldHud/BloodCtrl.prefab";
  static constexpr std::array<std::string_view, 7> QualityImg{
      "Frame_RankBadge_02_Gray",   "Frame_RankBadge_03_Green",  "Frame_RankBadge_04_Blue",
      "Frame_RankBadge_05_Purple", "Frame_RankBadge_06_Orange", "Frame_RankBadge_07_Red",
      "Frame_RankBadge_08_Gold"};

  UI_BloodCtrl(scene::Node* parent, int32_t siteIndex);
  void SetInfo(uint64_t shipid);
  void Reset();
  void Destroy();
  scene::Node* Bar() const { return BloodCtrl.get(); }

 private:
  void Build();
  uint64_t SiteShip() const;
  void ChangeForceShield(uint64_t ModId, float attackHp);
  void OnNexusAddForce(uint64_t id, float value);

  scene::NodeRef TransParent, BloodCtrl;
  widgets::Image *ImgBlood = nullptr, *ImgBg = nullptr;
  widgets::Label* TextLv = nullptr;
  int32_t SpaceSiteIndex;
  std::shared_ptr<SpaceShipItemInfo> shipItemInfo;
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
};

// The sprite of a battle-atlas picture.
std::string BattleSprite(std::string_view name);
// A fresh copy of a template, preloaded or loaded now; null (and an error in the log) when
// there is none.
std::shared_ptr<scene::Node> CopyTemplate(std::string_view path);
void Anchor(scene::Node* n, glm::vec2 at);

}  // namespace kestrune
