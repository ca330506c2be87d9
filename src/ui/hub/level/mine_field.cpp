/*
 * Shows mine fields and drives their cycle of battle and upgrade. SetInfo fetches a field's table
 * row and record, keeps pointers to both and picks the button to show from the record's state and
 * level; the click handlers then work on those pointers. Buying an upgrade ends with
 * UI_ResetMineField, on which the entries showing that field run SetInfo again, so the handler
 * does no redrawing itself. OilDlg makes its entries in OnInit and drops them in RemoveListener.
 */
#include "ui/hub/level/mine_field.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/level/mode_start.h"
#include "ui/hub/nodes.h"

namespace kestrune {

namespace {

// Start of the battle level ids: OnExplore adds the field id times 100 and the field's level, so
// field 2 at level 3 plays 30204.
constexpr int32_t kOilLevelBase = 30001;

}  // namespace

// --- one entry ---

UI_MineField::UI_MineField(scene::Node* root) { transform = root; }

void UI_MineField::Init() {
  scene::Node* root = transform.get();
  TextName = hub::FindNode(root, "TextName");
  TextName1 = hub::FindNode(root, "TextName1");
  TextMineNum = hub::FindNode(root, "TextMineNum");
  Btn_Explore = hub::FindNode(root, "Btn_Explore");
  UpgradeRoot = hub::FindNode(root, "UpgradeRoot");
  Btn_Upgrade = hub::FindNode(root, "Btn_Upgrade");
  TextMetal = hub::FindNode(root, "TextMetal");
  TextEnergy = hub::FindNode(root, "TextEnergy");
  TextMineTip = hub::FindNode(root, "TextTip");
  hub::SetActive(TextMineTip.get(), false);
}

void UI_MineField::AddListener() {
  if (auto* button = transform ? transform->Get<widgets::Button>() : nullptr)
    ListenerOwner::OnClick(*button, [this] { OnClick(); });
  if (auto* button = Btn_Explore ? Btn_Explore->Get<widgets::Button>() : nullptr)
    ListenerOwner::OnClick(*button, [this] { OnExplore(); });
  if (auto* button = Btn_Upgrade ? Btn_Upgrade->Get<widgets::Button>() : nullptr)
    ListenerOwner::OnClick(*button, [this] { OnUpGrade(); });
  Listen(EventDefine::UI_ResetMineField, &UI_MineField::OnResetMineField);
}

void UI_MineField::SetInfo(int32_t chapterid) {
  m_Chapterid = chapterid;
  hub::SetActive(TextMineTip.get(), false);
  m_MFdata = GameApp::Config().Tables().TbMineFieldData().GetOrDefault(chapterid);
  m_MFinfo = GameApp::Models().minefield.GetMineFieldInfo(chapterid);
  hub::SetActive(transform.get(), m_MFdata != nullptr);
  // The lines below read both the row and the record. Without a row the entry has already been
  // hidden.
  if (!m_MFdata || !m_MFinfo) return;
  hub::SetText(TextName.get(), m_MFdata->Name);
  hub::SetText(TextName1.get(), m_MFdata->Name);
  // Each field has its own ore: the vein picture of its chapter.
  if (auto* icon = hub::Find<widgets::Image>(transform.get(), "Icon"))
    icon->SetSprite(fmt::format("hub/mine_field_{}", chapterid));
  hub::SetText(TextMineNum.get(), fmt::format("{}/{}", m_MFinfo->level(), m_MFdata->MaxLevel));
  // State 1 means the next level must be won in battle first, so Btn_Explore shows; in other
  // states UpgradeRoot with the price does. At MaxLevel, say 5/5, neither shows.
  bool working = m_MFinfo->level() < m_MFdata->MaxLevel;
  bool conquer = m_MFinfo->state() == 1;
  hub::SetActive(Btn_Explore.get(), working && conquer);
  hub::SetActive(UpgradeRoot.get(), working && !conquer);
  auto price = GameApp::Models().minefield.GetUpgradeRes(*m_MFinfo, *m_MFdata);
  hub::SetText(TextEnergy.get(), ToolsUtils::AmountText(price.energy));
  hub::SetText(TextMetal.get(), ToolsUtils::AmountText(price.metal));
  // Has to follow the choice of buttons above, because it overrides it: with chapter 3 reached,
  // field 4 shows the tip and hides both.
  if (hub::CurChapterId() < chapterid) {
    hub::SetActive(TextMineTip.get(), true);
    hub::SetText(TextMineTip.get(), fmt::format("第{}章开放", chapterid));
    hub::SetActive(Btn_Explore.get(), false);
    hub::SetActive(UpgradeRoot.get(), false);
  }
}

// The event reaches the entries of other fields too; they ignore it by comparing the chapter.
void UI_MineField::OnResetMineField(int32_t chapterid) {
  if (chapterid == m_Chapterid) SetInfo(chapterid);
}

void UI_MineField::OnClick() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (m_MFinfo) {
    // The window is opened by name and the field id travels as its user data, which MineFieldDlg
    // reads as an int32_t.
    UIExtension::OpenUI("MineFieldDlg", m_MFinfo->minefieldid());
  } else {
    MessageBox::Instance().ShowTip(fmt::format("此矿场在第{}章开放!", m_Chapterid));
  }
}

void UI_MineField::OnExplore() {
  if (!m_MFinfo) return;
  SoundExtension::PlayClick(GameApp::Sound());
  int32_t level = m_MFinfo->level() + m_MFinfo->minefieldid() * 100 + kOilLevelBase;
  hub::StartMode(hub::eSceneType::OilField, level, true);
  // The entry's members are not used from here on: OilDlg destroys its entries in RemoveListener,
  // and this may be one of them.
  UIExtension::CloseUI("BattlefieldWin");
  UIExtension::CloseUI<OilDlg>();
}

void UI_MineField::OnUpGrade() {
  if (!m_MFinfo || !m_MFdata) return;
  SoundExtension::PlayClick(GameApp::Sound());
  MinefieldModel& fields = GameApp::Models().minefield;
  // The price depends on the current level, so it is read before UpGrade. Both amounts are checked
  // before either is taken; having exactly the price is enough.
  auto [energy, metal] = fields.GetUpgradeRes(*m_MFinfo, *m_MFdata);
  BagModel& bag = GameApp::Models().bag;
  if (bag.BasicRes().menergy() < energy || bag.BasicRes().mmetal() < metal) {
    MessageBox::Instance().ShowTip("升级所需资源不足！");
    return;
  }
  bag.ChangeBasicRes(-energy, -metal, 0, false, true);
  fields.UpGrade(*m_MFinfo);
  EventMgr::Dispatch(EventDefine::UI_ResetMineField, m_Chapterid);
}

// --- the oil-field dialog ---

OilDlg::OilDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}

OilDlg::~OilDlg() = default;

void OilDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = hub::FindNode(node(), "GameRoot");
  for (int i = 0; i < GameDef::m_OilNum; ++i) {
    scene::Node* entry = hub::FindNode(root, "Btn_MineField" + std::to_string(i));
    if (!entry) continue;
    m_UI_MineFields[i] = UIControl::Make<UI_MineField>(entry, entry);
    m_UI_MineFields[i]->SetInfo(2 * i + 2);
  }
}

void OilDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { OnClose(); });
  OnClick("Button_Close", [this] { OnClose(); });
}

void OilDlg::RemoveListener() {
  for (auto& entry : m_UI_MineFields) entry.reset();
  UIBase::RemoveListener();
}

void OilDlg::OnClose() {
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
}

}  // namespace kestrune
