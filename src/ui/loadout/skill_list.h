#pragma once
// The cultivation window's skill list: one row per skill the role has, in the skill table's
// order, in a recycling list. A row shows the skill button, name, realm layer and what the
// next practice costs; practising pays energy and starts the skill's countdown, which the
// skill model runs down on the game clock. Tapping the skill button opens its details.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/scope.h"
#include "platform/scene/node.h"
#include "ui/common/skill_item.h"

namespace kestrune::widgets {
class Button;
class Label;
class RecyclingGrid;
class Slider;
}  // namespace kestrune::widgets

namespace kestrune {

class UI_SkillListItem : public scene::Component {
 public:
  using Click = std::function<void(int32_t index)>;

  void Init(Click callback);
  void SetItemData(std::shared_ptr<SkillItemInfo> itemData, int32_t itemIndex);
  void SetItemSelected(bool selected);
  void OnButtonClicked();
  void OnBtnPractice();
  void OnClickIcon();
  // Stops listening; the row's node stays for the list to reuse or destroy.
  void Release();

  const std::shared_ptr<SkillItemInfo>& ItemData() const { return mItemData; }
  const UI_SkillItem& SkillButton() const { return m_SkillItem; }

 protected:
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void FindParts();
  void ShowCost();
  void ShowPractice(bool practising);
  void OnSkillLevelUP(int32_t skillid);
  void OnSkillBreakThrough(int32_t id);

  std::shared_ptr<SkillItemInfo> mItemData;
  int32_t mItemDataIndex = -1;
  Click mOnClickItemCallBack;
  float secondsTime = 0;
  bool found_ = false;
  std::unique_ptr<Scope> scope_;

  widgets::Button *mButton = nullptr, *mBtnPractice = nullptr;
  scene::NodeRef mBtnInsight, mImageSelect, AvailableRoot, ImgLock, ImgRealm, SkillItemRoot;
  widgets::Label *TextSkillname = nullptr, *TextEnergy = nullptr, *TextCountDown = nullptr,
                 *UnlockText = nullptr, *TextRealm = nullptr;
  widgets::Slider* PracticeProgress = nullptr;
  UI_SkillItem m_SkillItem;
};

class UI_SkillListView {
 public:
  using Click = std::function<void(int32_t index, bool same)>;

  explicit UI_SkillListView(widgets::RecyclingGrid* list);
  ~UI_SkillListView() { Destroy(); }
  UI_SkillListView(const UI_SkillListView&) = delete;
  UI_SkillListView& operator=(const UI_SkillListView&) = delete;

  void SetData(Click callback);
  void OnItemClicked(int32_t index);
  void Destroy();

  int32_t mCurrentSelectIndex = -1;
  const std::vector<std::shared_ptr<SkillItemInfo>>& Items() const { return itemIndexDatas; }

 private:
  void OnGetItemByIndex(scene::Node& row, int32_t index);

  widgets::RecyclingGrid* mLoopListView = nullptr;
  scene::NodeRef list_node_;
  std::vector<std::shared_ptr<SkillItemInfo>> itemIndexDatas;
  Click OnClickItemCallBack;
  bool initialised_ = false;
  Scope scope_;
};

}  // namespace kestrune
