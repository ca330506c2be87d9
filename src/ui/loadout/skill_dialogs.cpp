/*
 * Fills two detail dialogs from the value they are opened with: a skill arrives as a shared
 * pointer, a formation as a slot index. The skill dialog can also change its subject: a
 * breakthrough is checked, applied, paid for, and then shown by running RefreshData again. The
 * formation dialog writes its labels once. Both give up their item widget in RemoveListener,
 * before the base class drops its own listeners.
 */
#include "ui/loadout/skill_dialogs.h"

#include <cmath>

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

// Skills whose attack value is a bonus in percent, so RefreshData gives them another label and a
// percent sign.
constexpr int32_t kAttackBonusSkill = 305, kDefenceBonusSkill = 304;

void Write(scene::Node* root, std::string_view name, std::string_view text) {
  SetText(RequirePart<widgets::Label>(root, name), text);
}

}  // namespace

// --- skill details ---

void SkillInfoDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // The pointer form of any_cast yields null on a type mismatch instead of throwing. The type must
  // match exactly, so callers have to pass a shared_ptr to SkillItemInfo.
  if (auto* skill = std::any_cast<std::shared_ptr<SkillItemInfo>>(&user_data)) itemInfo = *skill;
  if (!itemInfo) {
    // The dialog stays open without its texts; RefreshData and OnBtnBreakthrough test itemInfo
    // again for this case.
    log::Error("SkillInfoDlg opened without a skill");
    return;
  }
  Write(node(), "LineText", itemInfo->GetName());
  Write(node(), "TextDes", itemInfo->GetDescStr());
  m_SkillItem.Init(RequirePart(node(), "SkillItem"), false, {});
  m_SkillItem.SetItemData(itemInfo, 0);
  RefreshData();
}

void SkillInfoDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("Button_Dimed", [this] { DoClose(); });
  OnClick("BtnBreakthrough", [this] { OnBtnBreakthrough(); });
}

void SkillInfoDlg::RemoveListener() {
  m_SkillItem.Release();
  UIBase::RemoveListener();
}

void SkillInfoDlg::RefreshData() {
  if (!itemInfo) return;
  auto& rec = itemInfo->m_ArchSkillItem();
  log::Debug("{}/{}", rec.skillid(), itemInfo->m_Attack.FinalVal());
  std::string label = "攻击力：", attack = itemInfo->m_Attack.ToString();
  // For skill 305 a value printed as 12 becomes 12% under the attack bonus label; skill 304 does
  // the same under the defence label.
  if (rec.skillid() == kAttackBonusSkill) {
    label = "攻击加成：";
    attack += "%";
  } else if (rec.skillid() == kDefenceBonusSkill) {
    label = "防御加成：";
    attack += "%";
  }
  Write(node(), "Attack", label);
  Write(node(), "TextAttack", attack);
  Write(node(), "TextLingLi", itemInfo->m_LingLi.ToString());
  Write(node(), "TextCoolTime", itemInfo->m_CoolTime.ToString() + "秒");
  Write(node(), "TextLifeTime", itemInfo->m_LifeTime.ToString() + "秒");
  Write(node(), "TextLevel", std::to_string(rec.level()));
  Write(node(), "TextRealm", std::to_string(rec.realm()) + "层");
  const int32_t cost = itemInfo->GetBreakthroughNum();
  const int32_t stones = GameApp::Models().bag.BasicRes().mlingshi();
  const std::string have = ToolsUtils::AmountText(stones);
  auto* text = RequirePart<widgets::Label>(node(), "TextBreakNum");
  // The cost stands first and the stones held second. With a cost of 30 and 12 stones, the 30
  // turns red and the rest stays white; an equal amount is enough.
  if (stones < cost) {
    SetText(text, fmt::format("<color=red>{0}</color><color=white>/{1}</color>", cost, have));
  } else {
    SetText(text, fmt::format("{}/{}", cost, have));
    // This text carries no colour tags, so the label's own colour has to be white.
    if (text) text->color = {1, 1, 1, 1};
  }
}

void SkillInfoDlg::OnBtnBreakthrough() {
  if (!itemInfo) return;
  auto& models = GameApp::Models();
  auto& rec = itemInfo->m_ArchSkillItem();
  // One number serves as the level bound and as the price in stones. It is read before the
  // breakthrough, so the charge below matches what was checked.
  const int32_t cost = itemInfo->GetBreakthroughNum();
  if (rec.level() < cost) {
    MessageBox::Instance().ShowTip(fmt::format("技能等级需要大于{0}级！", cost));
  } else if (rec.realm() >= models.role.ArchRole().realm()) {
    MessageBox::Instance().ShowTip("技能的境界不能超过人物的境界！");
  } else if (models.bag.BasicRes().mlingshi() < cost) {
    MessageBox::Instance().ShowTip("突破所需的灵石不足！");
  } else {
    itemInfo->BreakThrought();
    models.bag.ChangeBasicRes(eItemType::LingShi, -cost, false, false);
    RefreshData();
    // Rows of the skill list listen for this id and rewrite their realm text.
    EventMgr::Dispatch(EventDefine::SkillBreakThrough, rec.skillid());
    MessageBox::Instance().ShowTip("恭喜你，技能突破到" + itemInfo->GetRealmStr() + "！");
  }
}

// --- formation details ---

void ZhenFaInfoDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // Without an int32_t in user_data the index keeps its default, 0.
  if (auto* index = std::any_cast<int32_t>(&user_data)) m_index = *index;
  scene::Node* button = RequirePart(node(), "ZhenFaItemRoot");
  m_ZhenfaItem = std::make_unique<UI_ZhenfaItem>(button, m_index);
  // Shown, not pressed: the dialog is where a tap on it leads.
  if (auto* b = button ? button->Get<widgets::Button>() : nullptr) b->SetEnabled(false);
  // The formation comes from the item widget built for the slot, not from user_data, so it can be
  // null when the slot holds none.
  itemInfo = m_ZhenfaItem->Info();
  if (!itemInfo) {
    log::Error("ZhenFaInfoDlg: no formation in slot {}", m_index);
    return;
  }
  Write(node(), "LineText", itemInfo->GetName());
  Write(node(), "TextDes", itemInfo->GetDescStr());
  Write(node(), "Attack", "攻击力：");
  // lround rounds halves away from zero, so 12.5 is shown as 13.
  Write(node(), "TextAttack",
        ToolsUtils::AmountText(static_cast<int64_t>(std::lround(itemInfo->m_Attack.FinalVal()))));
  // The g format drops trailing zeros: 3.0 reads 3 and 2.5 stays 2.5.
  Write(node(), "TextCoolTime", fmt::format("{:g}秒", itemInfo->m_CoolTime.FinalVal()));
  Write(node(), "TextLifeTime", fmt::format("{:g}秒", itemInfo->m_LifeTime.FinalVal()));
}

void ZhenFaInfoDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("Button_Dimed", [this] { DoClose(); });
}

void ZhenFaInfoDlg::RemoveListener() {
  m_ZhenfaItem.reset();
  UIBase::RemoveListener();
}

}  // namespace kestrune
