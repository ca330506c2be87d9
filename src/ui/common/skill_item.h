#pragma once
// A skill as a button: the battle's skill bar, the cultivation window's rows and the skill
// dialog. It shows the skill's icon and level, an empty or locked slot, a selection frame, the
// in-run level and a radial cool-down fill that stands still while the battle is paused. When
// the fill runs out it raises Skill_CD, which queues the skill for automatic casting.
#include <functional>
#include <memory>

#include "model/role/skill_item_info.h"
#include "platform/async/scope.h"
#include "platform/scene/node.h"

namespace kestrune {

namespace tween {
class Tween;
}
namespace widgets {
class Button;
class Image;
class Label;
}  // namespace widgets

class UI_SkillItem {
 public:
  using Click = std::function<void(int32_t index)>;
  using SkillView = std::shared_ptr<SkillItemInfo>;

  UI_SkillItem() = default;
  ~UI_SkillItem() { Destroy(); }
  UI_SkillItem(const UI_SkillItem&) = delete;
  UI_SkillItem& operator=(const UI_SkillItem&) = delete;

  void Init(scene::Node* trans, bool bsel, Click callback);
  void SetItemData(SkillView itemData, int32_t index);
  // 0 a locked slot, 1 an empty one, else a skill the player has. The id shown already is
  // left alone, a running cool-down included.
  void SetItemData(int32_t skillid, int32_t index, bool bcooltime);
  void SetItemSelected(bool isSelected);
  void ShowCoolTime();
  bool CheckLingqi() const;
  void LingqiEnough();
  void SetDynamicLv(int32_t dylv);
  int32_t GetSkillId() const { return m_SkillId; }
  int32_t ItemIndex() const { return mItemDataIndex; }
  const SkillView& ItemData() const { return m_ItemData; }
  scene::Node* Root() const { return m_transform.get(); }
  bool Selected() const;
  bool CoolingDown() const;
  void Destroy();
  // Lets go of the listeners and the node but leaves the node where it is (its owner row or
  // dialog goes with it, or binds it again).
  void Release();

 private:
  void OnButtonClicked();
  void ShowSkill();
  void OnPlayWorld(bool play);

  scene::NodeRef m_transform;
  widgets::Button* m_Button = nullptr;
  scene::NodeRef MaskRoot, Level, DyLv;
  widgets::Image *ImgLock = nullptr, *ItemIcon = nullptr, *ImgSel = nullptr, *ImgCoolTime = nullptr,
                 *ImgNotEnough = nullptr;
  widgets::Label *Text_Level = nullptr, *TextDynamicLv = nullptr;
  SkillView m_ItemData;
  int32_t mItemDataIndex = -1;
  int32_t m_SkillId = -1;
  Click mOnClickItemCallBack;
  std::weak_ptr<tween::Tween> fill_;
  std::unique_ptr<Scope> scope_;
};

}  // namespace kestrune
