/*
 * Shows one skill slot and runs its cooldown. Init binds the slot to a node, SetItemData fills it
 * from a ready view or a skill id, and ShowCoolTime blocks the button while a tween empties the
 * cooldown image. scope_ holds the click and play/pause connections and owns the tween, so
 * dropping it in Release or Destroy detaches the slot. The slot's index goes to both the click
 * callback and the skill model's cooldown flag.
 */
#include "ui/common/skill_item.h"

#include <cmath>

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
void UI_SkillItem::Init(scene::Node* trans, bool bsel, Click callback) {
  m_ItemData.reset();
  m_transform = trans;
  // Replacing the scope also drops the connections of an earlier Init, so a rebound slot does not
  // answer clicks twice.
  scope_ = std::make_unique<Scope>();
  m_Button = trans ? trans->Get<widgets::Button>() : nullptr;
  MaskRoot = trans ? trans->FindDeep("Mask") : nullptr;
  ImgLock = OptionalPart<widgets::Image>(trans, "ImgLock");
  ItemIcon = OptionalPart<widgets::Image>(trans, "Icon");
  ImgSel = OptionalPart<widgets::Image>(trans, "ImgSelect");
  // Hidden before the pointer is dropped, so a slot without selection does not keep the layout's
  // highlight on; later SetItemSelected calls then do nothing.
  SetShown(NodeOf(ImgSel), false);
  if (!bsel) ImgSel = nullptr;
  ImgCoolTime = OptionalPart<widgets::Image>(trans, "ImgCoolTime");
  ImgNotEnough = OptionalPart<widgets::Image>(trans, "ImgNotEnough");
  SetShown(NodeOf(ImgCoolTime), false);
  SetShown(NodeOf(ImgNotEnough), false);
  Text_Level = OptionalPart<widgets::Label>(trans, "Text_Level");
  TextDynamicLv = OptionalPart<widgets::Label>(trans, "TextDynamicLv");
  DyLv = trans ? trans->FindDeep("DyLv") : nullptr;
  if (DyLv) DyLv->SetActive(false);
  mOnClickItemCallBack = std::move(callback);
  if (m_Button) m_Button->on_click.Connect(*scope_, [this] { OnButtonClicked(); });
  Level = trans ? trans->FindDeep("Level") : nullptr;
  Listen(*scope_, EventDefine::UI_PlayWorld, this, &UI_SkillItem::OnPlayWorld);
}

// Needs m_ItemData set, which its callers check. It also undoes the locked look by showing the
// mask and hiding the lock image.
void UI_SkillItem::ShowSkill() {
  if (MaskRoot) MaskRoot->SetActive(true);
  SetShown(NodeOf(ImgLock), false);
  const int32_t level = m_ItemData->m_ArchSkillItem().level();
  if (Text_Level) Text_Level->SetText(std::to_string(level));
  if (Level) Level->SetActive(level > 1);
  if (ItemIcon) ItemIcon->SetSprite(ItemSprite(m_ItemData->IconPath()));
}

// Redraws even for the same skill, unlike the overload by id; a null view leaves the slot's
// picture as it was.
void UI_SkillItem::SetItemData(SkillView itemData, int32_t index) {
  m_ItemData = std::move(itemData);
  mItemDataIndex = index;
  if (m_ItemData) ShowSkill();
}

void UI_SkillItem::SetItemData(int32_t skillid, int32_t index, bool bcooltime) {
  // Repeating the current id changes nothing, not even the index, so a running cooldown is not
  // restarted.
  if (skillid == m_SkillId) return;
  m_ItemData.reset();
  mItemDataIndex = index;
  m_SkillId = skillid;
  // Ids up to 1 stand for a slot without a skill: 1 shows the add icon, 0 or less the lock. Both
  // use the lock image.
  if (skillid <= 1) {
    if (MaskRoot) MaskRoot->SetActive(false);
    SetShown(NodeOf(ImgLock), true);
    if (ImgLock) ImgLock->SetSprite(ItemSprite(skillid == 1 ? "Item_add" : "Icon_PictoIcon_Lock02"));
    return;
  }
  m_ItemData = GameApp::Models().skills.GetSkillItem(skillid);
  if (!m_ItemData) return;
  ShowSkill();
  if (bcooltime) ShowCoolTime();
}

void UI_SkillItem::SetItemSelected(bool isSelected) { SetShown(NodeOf(ImgSel), isSelected); }

bool UI_SkillItem::Selected() const { return ImgSel && ImgSel->node().active_self(); }

bool UI_SkillItem::CoolingDown() const {
  auto t = fill_.lock();
  return t && t->alive();
}

// Selects the slot before the callback, so a callback that changes the selection has the last
// word.
void UI_SkillItem::OnButtonClicked() {
  SetItemSelected(true);
  if (mOnClickItemCallBack) mOnClickItemCallBack(mItemDataIndex);
}

bool UI_SkillItem::CheckLingqi() const {
  if (!m_ItemData) return false;
  // The cost is cut to a whole number first: a cost of 12.7 can be paid with 12.
  return GameApp::Models().role.CurLingLi() >= std::trunc(m_ItemData->m_LingLi.FinalVal());
}

void UI_SkillItem::ShowCoolTime() {
  if (!m_ItemData) {
    if (m_Button) m_Button->SetInteractable(false);
    return;
  }
  const bool enough = CheckLingqi();
  if (m_Button) m_Button->SetInteractable(false);
  SetShown(NodeOf(ImgNotEnough), !enough);
  SetShown(NodeOf(ImgCoolTime), true);
  GameApp::Models().skills.SetCoolTime(mItemDataIndex, true);
  if (!ImgCoolTime) return;
  ImgCoolTime->fill_amount = 1;
  // Ends an earlier fill on this image, or two tweens would set its amount at once.
  tween::Kill(&ImgCoolTime->node());
  // Runs evenly from 1 to 0: with a cooldown of 8, half the image is left after 4.
  auto& t = tween::Fill(*ImgCoolTime, 0, m_ItemData->m_CoolTime.FinalVal()).SetEase(tween::Ease::Linear);
  // The callback uses this slot, so the tween is tied to scope_ and must not outlast it.
  t.SetOwner(*scope_).OnComplete([this, enough] {
    if (m_Button) m_Button->SetInteractable(enough);
    SetShown(NodeOf(ImgNotEnough), !enough);
    SetShown(NodeOf(ImgCoolTime), false);
    GameApp::Models().skills.SetCoolTime(mItemDataIndex, false);
    // Sent last, so listeners find the button and the model's cooldown flag already updated.
    EventMgr::Dispatch(EventDefine::Skill_CD, m_ItemData);
  });
  fill_ = t.shared_from_this();
}

// The slot does not listen for changes of CurLingLi itself; its owner calls this to refresh the
// button and the shortage image.
void UI_SkillItem::LingqiEnough() {
  if (!m_ItemData) return;
  const bool enough = CheckLingqi();
  if (m_Button) m_Button->SetInteractable(enough);
  SetShown(NodeOf(ImgNotEnough), !enough);
}

// A level of 1 leaves the badge hidden and 2 brings it up; the text is set even while it is
// hidden.
void UI_SkillItem::SetDynamicLv(int32_t dylv) {
  if (DyLv && !DyLv->active_self() && dylv > 1) DyLv->SetActive(true);
  if (TextDynamicLv) TextDynamicLv->SetText(std::to_string(dylv));
}

// The cooldown stops and resumes with the world; without a running fill there is nothing to do.
void UI_SkillItem::OnPlayWorld(bool play) {
  if (auto t = fill_.lock()) play ? t->Play() : t->Pause();
}

// Lets go of the node without destroying it, for a node that lives on elsewhere. A later Destroy
// then finds no node to remove.
void UI_SkillItem::Release() {
  scope_.reset();
  if (auto t = fill_.lock()) t->Kill();
  m_transform = nullptr;
}

void UI_SkillItem::Destroy() {
  scope_.reset();
  mItemDataIndex = -1;
  m_SkillId = -1;
  if (m_transform) {
    // The tween writes to an image in this node, so it is stopped before the node goes.
    if (auto t = fill_.lock()) t->Kill();
    m_transform->DestroyNow();
    m_transform = nullptr;
  }
}

}  // namespace kestrune
