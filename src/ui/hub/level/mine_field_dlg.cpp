/*
 * Fills the dialog of one mine field and turns its two collect buttons into payouts. OnInit
 * resolves the id in the user data to a record and a table row, and the later handlers leave early
 * when there is no record. OnSecondUpdate redraws the work time on each SecondUpdate event. BtnKey
 * pays directly through the model, while BtnVideo only asks for an ad, and its payout follows in
 * MFVideo_cb once the reward is verified.
 */
#include "ui/hub/level/mine_field_dlg.h"

#include <climits>

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "core/utils/expand.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/widgets/rect.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/level/reward_cells.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr float kFindScale = 0.65f, kFindStep = 120, kFindY = -10;
constexpr glm::vec2 kMetalBeside{110, 200}, kMetalAlone{-250, 200};

}  // namespace

void MineFieldDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  int32_t id = 0;
  // The pointer form of any_cast gives null instead of throwing, so user data of another type
  // leaves id at 0 for the lookups below.
  if (auto* arg = std::any_cast<int32_t>(&user_data)) id = *arg;
  m_MFinfo = GameApp::Models().minefield.GetMineFieldInfo(id);
  m_MFdata = GameApp::Config().Tables().TbMineFieldData().GetOrDefault(id);
  if (!m_MFinfo || !m_MFdata) {
    log::Error("MineFieldDlg: no mine field {}", id);
    return;
  }
  hub::SetText(root, "TextTitleBg", m_MFdata->Name);
  hub::SetText(root, "TextTitle", m_MFdata->Name);
  hub::SetText(root, "TextVideo", fmt::format("快速获取{}", m_MFinfo->obtainnum()));
  hub::SetText(root, "TextMaxTime",
               fmt::format("{}级:最大连续工作时间{}小时", m_MFinfo->level(), m_MFinfo->level()));

  scene::Node* finds = hub::FindNode(root, "ItemRoot");
  for (size_t i = 0; i < m_MFdata->RandomRewards.size(); ++i) {
    // Quality 7 is the value the field rules name kNoQuality; the real quality and count are
    // rolled only at collection.
    RewardItemInfo find(m_MFdata->RandomRewards[i], 7, 1, 1);
    if (auto cell = hub::MakeRewardCell(finds, find, kFindScale, {kFindStep * static_cast<float>(i), kFindY}))
      ListRewardItem.push_back(std::move(cell));
  }

  auto [energy, metal] = GameApp::Models().minefield.GetOutputRes(*m_MFinfo, *m_MFdata);
  scene::Node* energy_text = hub::FindNode(root, "TextEnergy");
  scene::Node* metal_text = hub::FindNode(root, "TextMetal");
  hub::SetText(energy_text, ToolsUtils::AmountText(energy) + "/小时");
  hub::SetText(metal_text, ToolsUtils::AmountText(metal) + "/小时");
  if (energy_text) hub::SetActive(energy_text->parent(), m_MFdata->Energy != 0);
  if (scene::Node* line = metal_text ? metal_text->parent() : nullptr) {
    line->SetActive(m_MFdata->Metal != 0);
    // A field that yields only metal shows it in the first place.
    if (auto* rect = line->Get<widgets::Rect>())
      rect->SetAnchoredPosition(m_MFdata->Energy != 0 ? kMetalBeside : kMetalAlone);
  }
  // Fills in the time at once, without waiting for the first SecondUpdate event.
  OnSecondUpdate();
}

void MineFieldDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { OnClose(); });
  OnClick("Button_Close", [this] { OnClose(); });
  OnClick("BtnVideo", [this] { OnBtnVideo(); });
  OnClick("BtnKey", [this] { OnBtnReceiver(); });
  Listen(EventDefine::SecondUpdate, &MineFieldDlg::OnSecondUpdate);
  Listen(EventDefine::Sdk_StoreShow_Result, &MineFieldDlg::MFVideo_cb);
}

void MineFieldDlg::RemoveListener() {
  for (auto& cell : ListRewardItem)
    if (cell) cell->Destroy();
  ListRewardItem.clear();
  UIBase::RemoveListener();
}

void MineFieldDlg::OnClose() {
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
}

void MineFieldDlg::OnSecondUpdate() {
  if (!m_MFinfo) return;
  int64_t worked = 0;
  // At level 0 the field's clock has not been started, so the time shown is 0 and the network time
  // is not needed.
  if (m_MFinfo->level() > 0) {
    int64_t now = GameApp::Models().runTime.GetCurTime();
    if (now <= 0) {
      hub::SetText(node(), "TextTime", "获取网络时间异常");
      return;
    }
    worked = std::min<int64_t>(GameApp::Models().minefield.GetMaxWorkTime(*m_MFinfo),
                               now - m_MFinfo->runningtime());
  }
  hub::SetText(node(), "TextTime", Expand::ToHoursTimeString(static_cast<int32_t>(worked)));
}

// Reads m_MFinfo unchecked, so callers must test it first; the order of the conditions in their if
// matters.
bool MineFieldDlg::Working() {
  if (m_MFinfo->level() > 0) return true;
  MessageBox::Instance().ShowTip(m_MFdata->Name + "还没有开始工作！");
  return false;
}

void MineFieldDlg::OnBtnReceiver() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_MFinfo || !Working()) return;
  int64_t now = GameApp::Models().runTime.GetCurTime();
  if (now <= 0) {
    MessageBox::Instance().ShowTip("获取时间异常！");
    return;
  }
  int64_t worked = now - m_MFinfo->runningtime();
  // 3599 seconds are refused and 3600 pass, so a collection here covers at least one whole hour.
  if (worked < 3600) {
    MessageBox::Instance().ShowTip("工作时间不到1小时！");
    return;
  }
  // The clamp only keeps the cast to int32_t from overflowing after a very long absence. The final
  // true restarts the field's clock, so the same hours are not paid twice.
  GameApp::Models().minefield.Receiver(*m_MFinfo, *m_MFdata,
                                       static_cast<int32_t>(std::min<int64_t>(worked, INT32_MAX)), true);
}

void MineFieldDlg::OnBtnVideo() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_MFinfo || !Working()) return;
  if (m_MFinfo->obtainnum() <= 0) {
    MessageBox::Instance().ShowTip("今日快速获取次数已经用完！");
    return;
  }
  // obtainnum is not lowered here, so an ad that ends without a verified reward costs no
  // collection.
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::MineField, 0);
}

void MineFieldDlg::MFVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  // Results for other ad placements, and results other than a verified reward, can arrive on the
  // same event; they must not pay.
  if (index != eAdIndex::MineField || result != eAdResultType::RewardVerify || !m_MFinfo) return;
  m_MFinfo->set_obtainnum(m_MFinfo->obtainnum() - 1);
  hub::SetText(node(), "TextVideo", fmt::format("快速获取{}", m_MFinfo->obtainnum()));
  MinefieldModel& fields = GameApp::Models().minefield;
  // Pays the maximum time whatever the clock shows; false leaves the clock alone, so hours already
  // worked can still be collected with BtnKey.
  fields.Receiver(*m_MFinfo, *m_MFdata, fields.GetMaxWorkTime(*m_MFinfo), false);
}

}  // namespace kestrune
