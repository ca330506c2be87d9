#pragma once
// The cultivation window's role panel: the meditating figure and the floating sword, whose
// daily taps grant lingqi, the reiki count and maximum lingli, the lingqi-doubling video, the
// realm with its breakthrough, six equipment and six magic-weapon slots that lead to their
// windows, and the role's formation.
#include <array>
#include <cstdint>
#include <memory>

#include "core/ui/listener_owner.h"
#include "platform/scene/node.h"
#include "ui/common/item_cell.h"
#include "ui/common/zhenfa_item.h"

namespace kestrune::widgets {
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

// An equipment slot of the role; a tap opens the equipment window for it.
class UI_EquipItem {
 public:
  UI_EquipItem(scene::Node* trans, int32_t index);
  void Refresh();

 private:
  ItemCellParts parts_;
  scene::NodeRef nameRoot_;
  int32_t m_index;
  Scope scope_;
};

// A magic-weapon slot: on the role panel (type 0) a tap opens the magic-weapon window; in
// that window (type 1) a tap selects the slot.
class UI_MagicItem {
 public:
  UI_MagicItem(scene::Node* trans, int32_t index, int32_t magicType);
  void Refresh();
  void OnClick();
  void OnSelect(int32_t index);
  uint64_t ItemId() const { return itemid; }

 private:
  void OnLevelUpgrade();

  ItemCellParts parts_;
  scene::NodeRef select_, nameRoot_;
  int32_t m_index, MagicType;
  uint64_t itemid = 0;
  Scope scope_;
};

// The rising "+n" over the figure on every lingqi gain.
class PaoPaoNum : public scene::Component {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/PaoPaoNum";
  void SetNum(int32_t num);

 protected:
  void OnStart() override;
};

class UI_RoleSkillInfo : public ListenerOwner {
 public:
  explicit UI_RoleSkillInfo(scene::Node* trans);
  ~UI_RoleSkillInfo() { Destroy(); }
  void Destroy();

  void OnSword();
  void OnHumanImg();
  void OnBtnBreakThrough();
  void OnBtnVideo();
  void IninBtnBreakThrough();

 protected:
  scene::Node* ListenRoot() const override { return root_.get(); }

 private:
  void Init();
  void AddListener();
  void ShowTexts();
  void ShowDouble();
  void InitZhenfa();
  void ShowPP(int32_t num);
  void BtnVide_cb(bool verified);

  scene::NodeRef root_, HumanImg, BtnSword, Aura, LBtnVideo, BreakRoot, MagicRoot, ZhenFaRoot;
  widgets::Label *ReikiText = nullptr, *TextLingli = nullptr, *TextRoleRealm = nullptr,
                 *TextBreakNum = nullptr;
  std::array<std::unique_ptr<UI_EquipItem>, 6> EquipItems;
  std::array<std::unique_ptr<UI_MagicItem>, 6> MagicItems;
  std::unique_ptr<UI_ZhenfaItem> ZhenfaItem;
  bool destroyed_ = false;
};

}  // namespace kestrune
