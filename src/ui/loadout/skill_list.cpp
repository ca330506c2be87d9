/*
 * Shows the player's skills as rows of a recycling list and lets each row start practice. The view
 * owns the data and the selected index; when the grid asks for a row, the view calls Init,
 * SetItemData and SetItemSelected on it in that order, as Init clears the previous skill. Between
 * bindings a row keeps itself current through level and breakthrough events and a redraw each
 * second. Practice time is counted down elsewhere: a row only reads it. Closing the view must
 * release the rows as well, because they hold listeners of their own.
 */
#include "ui/loadout/skill_list.h"

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/utils/expand.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};

}  // namespace

// --- one row ---

void UI_SkillListItem::FindParts() {
  // Init runs each time a row is bound again, while the parts stay the same, so the search is done
  // once per row.
  if (found_) return;
  found_ = true;
  scene::Node* root = &node();
  mButton = root->Get<widgets::Button>();
  mBtnPractice = RequirePart<widgets::Button>(root, "Btn_Practice");
  mBtnInsight = RequirePart(root, "Btn_Insight");
  mImageSelect = FindDeepTransform(root, "ImgSel");
  SkillItemRoot = RequirePart(root, "SkillItem");
  TextSkillname = RequirePart<widgets::Label>(root, "TextSkillname");
  TextEnergy = RequirePart<widgets::Label>(root, "TextEnergy");
  TextCountDown = RequirePart<widgets::Label>(root, "TextCountDown");
  UnlockText = RequirePart<widgets::Label>(root, "UnlockText");
  TextRealm = RequirePart<widgets::Label>(root, "TextRealm");
  PracticeProgress = RequirePart<widgets::Slider>(root, "PracticeProgress");
  AvailableRoot = RequirePart(root, "AvailableRoot");
  ImgLock = RequirePart(root, "ImgLock");
  ImgRealm = RequirePart(root, "ImgRealm");
}

void UI_SkillListItem::Init(Click callback) {
  FindParts();
  // Everything the row listens to belongs to this scope; a new Init lets go of the old.
  scope_ = std::make_unique<Scope>();
  Listen(*scope_, EventDefine::SkillLevelUpgrade, this, &UI_SkillListItem::OnSkillLevelUP);
  Listen(*scope_, EventDefine::SkillBreakThrough, this, &UI_SkillListItem::OnSkillBreakThrough);
  Listen(*scope_, EventDefine::UI_OneKeyInsight, [this] { secondsTime = 0; });
  // Drops the skill of the former binding, so the listeners above find nothing to act on until
  // SetItemData supplies the new one.
  mItemData.reset();
  mOnClickItemCallBack = std::move(callback);
  if (mButton) mButton->on_click.Connect(*scope_, [this] { OnButtonClicked(); });
  if (mBtnPractice) mBtnPractice->on_click.Connect(*scope_, [this] { OnBtnPractice(); });
  SetShown(mBtnInsight.get(), false);
  // The same button object is bound again: its old listeners go with its old scope.
  m_SkillItem.Init(SkillItemRoot.get(), false, [this](int32_t) { OnClickIcon(); });
}

void UI_SkillListItem::SetItemData(std::shared_ptr<SkillItemInfo> itemData, int32_t itemIndex) {
  mItemData = std::move(itemData);
  mItemDataIndex = itemIndex;
  if (!mItemData) return;
  auto& rec = mItemData->m_ArchSkillItem();
  SetText(TextSkillname, mItemData->GetName());
  m_SkillItem.SetItemData(mItemData, itemIndex);
  SetShown(ImgRealm.get(), rec.realm() > 0);
  SetText(TextEnergy, ToolsUtils::AmountText(mItemData->GetLevelUPNum()));
  SetText(UnlockText, mItemData->m_SkillData().Unlock + "关解锁");
  // A maximum level of 0 marks a skill not yet acquired. Such a row shows its lock and the unlock
  // text, and skips the cost and practice steps below.
  const bool acquired = rec.maxlevel() > 0;
  SetShown(AvailableRoot.get(), acquired);
  SetShown(ImgLock.get(), !acquired);
  if (!acquired) return;
  ShowCost();
  const auto full = static_cast<float>(mItemData->GetLevelUPTime());
  // Practice time left can't exceed the full time of a level. A stored 500 against a full 300 is
  // logged and set to 300 in the record itself, not just on screen.
  if (rec.practicetime() > full) {
    log::Warn("{}/{}=skill PracticeTime error={}", rec.skillid(), mItemData->GetLevelUPTime(),
              rec.practicetime());
    rec.set_practicetime(full);
  }
  ShowPractice(rec.practicetime() > 0);
  SetText(TextRealm, std::to_string(rec.realm()) + "层");
}

void UI_SkillListItem::ShowCost() {
  if (!TextEnergy || !mItemData) return;
  const int64_t energy = GameApp::Models().bag.BasicRes().menergy();
  // Energy equal to the cost is enough and stays white, matching the test in OnBtnPractice.
  TextEnergy->color = energy >= mItemData->GetLevelUPNum() ? kWhite : kRed;
}

// Switches the row between its two states: progress bar and countdown while practising, the
// practice button otherwise. It reads mItemData without a test, so callers must have checked it.
void UI_SkillListItem::ShowPractice(bool practising) {
  auto& rec = mItemData->m_ArchSkillItem();
  SetShown(PracticeProgress ? &PracticeProgress->node() : nullptr, practising);
  SetShown(TextCountDown ? &TextCountDown->node() : nullptr, practising);
  if (practising) {
    if (PracticeProgress) PracticeProgress->SetValue(mItemData->GetPracticeProgress());
    // The cast cuts off the fraction, so 59.9 seconds count as 59.
    SetText(TextCountDown, Expand::ToHoursTimeString(static_cast<int32_t>(rec.practicetime())));
  }
  SetShown(mBtnInsight.get(), false);
  SetShown(mBtnPractice ? &mBtnPractice->node() : nullptr, !practising);
}

void UI_SkillListItem::SetItemSelected(bool selected) {
  if (mImageSelect) SetShown(mImageSelect.get(), selected);
}

void UI_SkillListItem::OnButtonClicked() {
  if (mOnClickItemCallBack) mOnClickItemCallBack(mItemDataIndex);
}

void UI_SkillListItem::OnClickIcon() {
  if (mItemData) UIExtension::OpenUI("SkillInfoDlg", mItemData);
}

// Tests level, free practice places and energy in that order, so the player sees the first reason
// that applies. The skill must stay below the role's level: at role level 10 a skill of level 9
// may practise, one of level 10 may not.
void UI_SkillListItem::OnBtnPractice() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!mItemData) return;
  auto& models = GameApp::Models();
  auto& rec = mItemData->m_ArchSkillItem();
  const int32_t most = models.skills.ArchSkill().maxpracticenum();
  const int32_t cost = mItemData->GetLevelUPNum();
  if (rec.level() >= models.role.ArchRole().level()) {
    MessageBox::Instance().ShowTip("请先提升人物等级！");
  } else if (models.skills.CurPracticeNum >= most) {
    MessageBox::Instance().ShowTip(fmt::format("最多只能同时修炼{0}个技能", most));
  } else if (models.bag.BasicRes().menergy() < cost) {
    MessageBox::Instance().ShowTip("升级所需资源不足！");
  } else {
    // Restarts the second count, so the first redraw comes a full second after practice begins.
    secondsTime = 0;
    models.bag.ChangeBasicRes(eItemType::Energy, -cost, true, true);
    models.skills.Practice(rec.skillid());
    // Follows Practice because it reads the practice time and progress from the skill.
    ShowPractice(true);
  }
}

// Redraws the countdown about once a second instead of every frame. It leaves the practice time
// itself alone.
void UI_SkillListItem::Update(float dt) {
  if (!mItemData || mItemData->m_ArchSkillItem().practicetime() < 0) return;
  secondsTime += dt;
  if (secondsTime < 1) return;
  // Subtracting 1 instead of resetting keeps the remainder: 0.7 plus a frame of 0.5 gives 1.2, and
  // 0.2 carries over, so the rhythm does not drift.
  secondsTime -= 1;
  const float left = mItemData->m_ArchSkillItem().practicetime();
  if (left <= 0) return;
  if (PracticeProgress) PracticeProgress->SetValue(mItemData->GetPracticeProgress());
  SetText(TextCountDown, Expand::ToHoursTimeString(static_cast<int32_t>(left)));
}

void UI_SkillListItem::OnSkillLevelUP(int32_t skillid) {
  // Every bound row hears the event, so each one picks out its own skill. A row that is not active
  // skips the work; SetItemData fills it from the record when it is next bound.
  if (!mItemData || !TextEnergy || !node().ActiveInHierarchy() || mItemData->SkillId() != skillid) return;
  SetText(TextEnergy, ToolsUtils::AmountText(mItemData->GetLevelUPNum()));
  ShowCost();
  if (PracticeProgress) {
    PracticeProgress->SetValue(0);
    SetShown(&PracticeProgress->node(), false);
  }
  if (!TextCountDown) return;
  SetShown(&TextCountDown->node(), false);
  SetShown(mBtnPractice ? &mBtnPractice->node() : nullptr, true);
  SetShown(mBtnInsight.get(), false);
  // The icon widget is given the same skill again so that it, too, reflects the new level.
  m_SkillItem.SetItemData(mItemData, mItemDataIndex);
}

void UI_SkillListItem::OnSkillBreakThrough(int32_t id) {
  if (mItemData && id == mItemData->SkillId())
    SetText(TextRealm, std::to_string(mItemData->m_ArchSkillItem().realm()) + "层");
}

// Ending the scope disconnects the row's events and buttons. The found parts are kept, so a later
// Init can bring the row back without a new search.
void UI_SkillListItem::Release() {
  scope_.reset();
  m_SkillItem.Release();
  mItemData.reset();
}

void UI_SkillListItem::OnDestroy() { Release(); }

// --- the list ---

UI_SkillListView::UI_SkillListView(widgets::RecyclingGrid* list) : mLoopListView(list) {
  list_node_ = list ? &list->node() : nullptr;
  Listen(scope_, EventDefine::UI_AddSkill_706, [this] { SetData({}); });
  if (!mLoopListView) return;
  // Takes the preloaded row template if there is one and otherwise gets it from the asset store.
  // The cell factory captures the result by value, so it does not depend on this local.
  auto row = GameApp::PreResMgr().GetGameObject(GameDef::SkillListItemPrefab);
  if (!row) row = assets::Current().Get<scene::Template>(GameDef::SkillListItemPrefab);
  mLoopListView->SetCells(
      [row] {
        auto node = row->Instantiate();
        node->Add<UI_SkillListItem>();
        return node;
      },
      [this](scene::Node& node, int index) { OnGetItemByIndex(node, index); });
}

void UI_SkillListView::SetData(Click callback) {
  itemIndexDatas = GameApp::Models().skills.m_ListSkill();
  OnClickItemCallBack = std::move(callback);
  // The selection is settled before SetCount, because binding a row compares its index with it. An
  // empty list leaves it at -1.
  mCurrentSelectIndex = -1;
  if (!mLoopListView || !list_node_) return;
  const bool again = initialised_;
  initialised_ = true;
  if (!itemIndexDatas.empty()) mCurrentSelectIndex = 0;
  mLoopListView->SetCount(static_cast<int>(itemIndexDatas.size()));
  // Only a repeated fill scrolls back to the top, where the newly selected first row is.
  if (again && !itemIndexDatas.empty()) mLoopListView->ScrollTo(0);
}

void UI_SkillListView::OnGetItemByIndex(scene::Node& row, int32_t index) {
  // Guards against an index that lies outside the present data.
  if (index < 0 || index >= static_cast<int32_t>(itemIndexDatas.size())) return;
  auto* item = row.Get<UI_SkillListItem>();
  if (!item) return;
  item->Init([this](int32_t i) { OnItemClicked(i); });
  item->SetItemData(itemIndexDatas[static_cast<size_t>(index)], index);
  item->SetItemSelected(index == mCurrentSelectIndex);
}

void UI_SkillListView::OnItemClicked(int32_t index) {
  const int32_t old = mCurrentSelectIndex;
  mCurrentSelectIndex = index;
  if (old != index && mLoopListView && list_node_) {
    // Binding both rows again moves the highlight. With row 0 selected, a tap on 3 refreshes 3 and
    // then 0 and reports (3, false); a second tap on 3 refreshes nothing and reports (3, true).
    mLoopListView->Refresh(index);
    if (old >= 0) mLoopListView->Refresh(old);
  }
  if (OnClickItemCallBack) OnClickItemCallBack(index, index == old);
}

void UI_SkillListView::Destroy() {
  scope_.End();
  if (mLoopListView && list_node_) {
    // The grid is detached before the rows are released, so its cell callbacks, which capture this
    // view, are let go first.
    mLoopListView->Detach();
    // Rows wait in the window's pool after it closes: they must not hear the battle.
    if (auto* view = list_node_->Get<widgets::ScrollView>())
      if (scene::Node* content = view->Content())
        for (auto& row : content->children())
          if (auto* item = row->Get<UI_SkillListItem>()) item->Release();
  }
  // Makes a second Destroy skip the grid, and a later SetData return before it touches the list.
  mLoopListView = nullptr;
}

}  // namespace kestrune
