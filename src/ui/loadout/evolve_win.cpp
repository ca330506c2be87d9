/*
 * Runs the cultivation window: it builds the skill list and role panel on opening, and offers a
 * one-key insight that finishes the running practices once a rewarded video is verified. The
 * button only sends the request; the work starts when the matching result event comes back.
 * Opening and closing are both reported to the hangUp model.
 */
#include "ui/loadout/evolve_win.h"

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "services/sdk/sdk_types.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/hub_state.h"
#include "ui/loadout/role_panel.h"
#include "ui/loadout/skill_list.h"

namespace kestrune {

EvolveWin::EvolveWin() : UIBase(kAsset, eUIGroup::Wnd) {}

EvolveWin::~EvolveWin() = default;

void EvolveWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // Both views are built before hangUp and the guide hear that the window is open.
  m_SkillListView =
      std::make_unique<UI_SkillListView>(RequirePart<widgets::RecyclingGrid>(node(), "ScrollView"));
  m_SkillListView->SetData({});
  m_RoleSkillInfo = std::make_unique<UI_RoleSkillInfo>(RequirePart(node(), "Meditation"));
  GameApp::Models().hangUp.OpenUIEvolve();
  hub::CheckExecute("EvolveWin");
  UIExtension::CloseUI("MaskWin");
}

void EvolveWin::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_OneKeyInsight", [this] { OnOneKeyInsight(); });
  Listen(EventDefine::Sdk_StoreShow_Result, [](eAdIndex index, eAdResultType result, int32_t p1, int32_t) {
    // Only a verified reward for this placement with a first parameter of 0 counts;
    // OnOneKeyInsight sends its request with 0 too.
    if (index == eAdIndex::SkillInsight && result == eAdResultType::RewardVerify && p1 == 0)
      FinishAllPractice();
  });
}

void EvolveWin::OnOneKeyInsight() {
  SoundExtension::PlayClick(GameApp::Sound());
  // Checked before the request, so no video is asked for when it would finish nothing.
  if (GameApp::Models().skills.CurPracticeNum <= 0) {
    MessageBox::Instance().ShowTip("没有技能正在修炼！");
    return;
  }
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::SkillInsight, 0);
}

void EvolveWin::FinishAllPractice() {
  auto& skills = GameApp::Models().skills;
  // Finishing raises level-up events whose rows refresh: walk a copy.
  const auto all = skills.m_ListSkill();
  for (const auto& skill : all)
    if (skill->m_ArchSkillItem().practicetime() > 0) skills.Insight(skill->SkillId());
  // Sent once, after the whole walk, and also when no skill was in practice.
  EventMgr::Dispatch(EventDefine::UI_OneKeyInsight);
}

void EvolveWin::BeforeClose() {
  UIBase::BeforeClose();
  GameApp::Archives().SaveGameData();
  GameApp::Models().hangUp.CloseUIEvolve();
}

void EvolveWin::OnClose(bool shutdown, const std::any& user_data) {
  // The views go before the base class closes the window whose nodes they were built on.
  m_RoleSkillInfo.reset();
  m_SkillListView.reset();
  UIBase::OnClose(shutdown, user_data);
}

void SignInfoWin::AddListener() {
  UIBase::AddListener();
  OnClick("BtnBg", [this] { DoClose(); });
  OnClick("Button_Close", [this] { DoClose(); });
}

}  // namespace kestrune
