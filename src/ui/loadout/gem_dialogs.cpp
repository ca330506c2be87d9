/*
 * Runs two dialogs around turret gems: a grid that reveals merged turrets and gems cell by cell,
 * and the view of one gem with its actions. The grid is built once from the ids given at opening;
 * the cell fades and the final release of the background button are separate timed tasks that
 * share one step length. The gem view keeps its gem from the opening data but reads the target
 * turret and socket from the run-time model at each action. A fit or replacement goes through the
 * bag, then Fitted, then the close, which saves.
 */
#include "ui/loadout/gem_dialogs.h"

#include <algorithm>

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "core/utils/string_utils.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/host/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/common/ui_reward_item.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

BagModel& Bag() { return GameApp::Models().bag; }
RunTimeModel& RunTime() { return GameApp::Models().runTime; }

// Without an installed archive service the save is skipped, so the dialog can still close.
void Save() {
  if (GameApp::Installed().archives) GameApp::Archives().SaveGameData();
}

// The delay is the cell's turn: at a step of 0.1, cell 3 waits 0.3 s and then takes half a second
// to reach full alpha.
Task<> FadeCellIn(widgets::CanvasGroup* group, float delay) {
  co_await async::WaitSeconds{delay};
  if (group) co_await FadeToAlpha(*group, 1, 0.5f);
}

}  // namespace

// --- the merge results ---

CompoundWin::CompoundWin() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}

// Defined here and not in the header, because the vector of unique_ptr needs the complete
// UI_RewardItem, which the header only forward-declares.
CompoundWin::~CompoundWin() = default;

void CompoundWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // The background button is what closes the window, so it stays off until Reveal, and the hint
  // that says so stays hidden with it.
  if (auto* bg = RequirePart<widgets::Button>(node(), "BtnBg")) bg->SetInteractable(false);
  SetShown(RequirePart(node(), "TextBack"), false);
  ListRewardItem.clear();
  if (auto* ids = std::any_cast<std::vector<uint64_t>>(&user_data)) ShowItems(*ids);
}

void CompoundWin::AddListener() {
  UIBase::AddListener();
  OnClick("BtnBg", [this] { DoClose(); });
}

void CompoundWin::RemoveListener() {
  for (auto& cell : ListRewardItem) cell->Destroy();
  ListRewardItem.clear();
  UIBase::RemoveListener();
}

// Rows round up, so 5 results make 2 rows. The panel limit is 1300: 12 results need 3 * 280 + 320
// = 1160 and fit, while 13 need a fourth row, 1440, and get the scrolling hint.
std::string CompoundWin::Hint(size_t n) {
  const float rows = static_cast<float>((n + kColumns - 1) / kColumns);
  return RewardListHint(n, rows * kRowHeight + 40 + kPanelChrome > kMaxPanel, "点击任意处关闭");
}

// Offsets run right and down from the content's top-left corner, hence the negative y. Item 5 is
// in column 1 of row 1, at x 320 and y -320.
glm::vec2 CompoundWin::CellPosition(size_t i) {
  return {static_cast<float>(i % kColumns) * 240 + 80, static_cast<float>(i / kColumns) * -kRowHeight - 40};
}

void CompoundWin::ShowItems(const std::vector<uint64_t>& ids) {
  scene::Node* content = RequirePart(node(), "Content");
  if (!content) return;
  const size_t n = ids.size();
  // 6 ids give 2 rows and a height of 600, so the panel becomes 880. One row already makes 600, so
  // the lower limit of 560 only acts on an empty list.
  const float height = static_cast<float>((n + kColumns - 1) / kColumns) * kRowHeight + 40;
  if (auto* rect = content->Get<widgets::Rect>()) rect->size.y = height;
  // A few results need no screenful: the panel fits their rows, many scroll in it.
  if (auto* panel = OptionalPart<widgets::Rect>(node(), "Panel"))
    panel->size.y = std::clamp(height + kPanelChrome, kMinPanel, kMaxPanel);
  SetText(RequirePart<widgets::Label>(node(), "TextBack"), Hint(n));
  const float step = Step(n);
  for (size_t i = 0; i < n; ++i) {
    RewardItemInfo info;
    // An id may belong to a turret or a gem, so both are tried. One found in neither gets no cell,
    // though its place in the grid and its turn in the timing still count.
    if (auto turret = Bag().GetTurret(ids[i]))
      info = RewardItemInfo(turret->DataId(), turret->Quality(), turret->m_ArchItem().level(), 1);
    else if (auto gem = Bag().GetGem(ids[i]))
      info = RewardItemInfo(gem->DataId(), gem->Quality(), gem->m_ArchItem().level(), 1);
    else
      continue;
    scene::Node* cell = hub::Instantiate(GameDef::RewardItemPrefab, content);
    if (!cell) continue;
    ListRewardItem.push_back(
        std::make_unique<UI_RewardItem>(cell, info, true, UI_RewardItem::ClickCallBack{}, true));
    // The prefab may lack a CanvasGroup, and the fade needs one. Alpha goes to 0 at once so the
    // cell is not seen before its turn.
    auto* group = cell->Get<widgets::CanvasGroup>();
    if (!group) group = &cell->Add<widgets::CanvasGroup>();
    group->alpha = 0;
    cell->scale = glm::vec3(1);
    if (auto* rect = cell->Get<widgets::Rect>()) {
      // Placed from the content's top-left corner.
      rect->anchor_min = rect->anchor_max = rect->pivot = glm::vec2(0, 1);
      // A single short row stands in the middle.
      const float inset = n < kColumns ? static_cast<float>(kColumns - n) * 120 : 0;
      // Half of the 240 pitch is added for each missing column: 2 results get an inset of 240,
      // which puts the first at x 320.
      rect->SetAnchoredPosition(CellPosition(i) + glm::vec2(inset, 0));
    }
    scope().Run(FadeCellIn(group, step * static_cast<float>(i)));
  }
  // Counted from now, alongside the fades. With 10 results the last cell starts at 0.9 s and the
  // button comes on at 1.1 s, while that cell is still fading in.
  scope().Run(Reveal(step * static_cast<float>(n + 1)));
}

Task<> CompoundWin::Reveal(float seconds) {
  co_await async::WaitSeconds{seconds};
  if (auto* bg = RequirePart<widgets::Button>(node(), "BtnBg")) bg->SetInteractable(true);
  SetShown(RequirePart(node(), "TextBack"), true);
}

// The button's own state is the record of whether the reveal is over; a missing button counts as
// not closable.
bool CompoundWin::Closable() const {
  auto* bg = OptionalPart<widgets::Button>(node(), "BtnBg");
  return bg && bg->interactable();
}

// --- one gem ---

void GemlInfoDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // Both actions stay hidden until RefreshGem knows which one applies.
  SetShown(RequirePart(node(), "Btn_Use"), false);
  SetShown(RequirePart(node(), "Btn_Replace"), false);
}

void GemlInfoDlg::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  // any_cast matches the exact stored type only, so the base and the derived pointer are each
  // tried. A base pointer to something other than a gem leaves null, and RefreshGem then draws
  // nothing.
  if (auto* gem = std::any_cast<std::shared_ptr<ItemInfoBase>>(&user_data))
    m_GemitemInfo = std::dynamic_pointer_cast<GemItemInfo>(*gem);
  else if (auto* g = std::any_cast<std::shared_ptr<GemItemInfo>>(&user_data))
    m_GemitemInfo = *g;
  RefreshGem();
}

void GemlInfoDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("Button_Dimed", [this] { DoClose(); });
  OnClick("Btn_Sale", [this] { OnSale(); });
  OnClick("Btn_Use", [this] { OnUse(); });
  OnClick("Btn_Replace", [this] { OnReplace(); });
}

void GemlInfoDlg::BeforeClose() {
  UIBase::BeforeClose();
  Save();
}

void GemlInfoDlg::RefreshGem() {
  if (!m_GemitemInfo) return;
  scene::Node* root = node();
  const GemItemInfo& gem = *m_GemitemInfo;
  SetText(RequirePart<widgets::Label>(root, "LineText"), gem.m_GemData().Name);
  SetItemSprite(RequirePart<widgets::Image>(root, "ItemFrame"), GameDef::GetItemFrameBg(gem.Quality()));
  SetItemSprite(RequirePart<widgets::Image>(root, "ItemIcon"), gem.IconPath());
  auto* lab = RequirePart<widgets::Label>(root, "LabText");
  // Label 0 means none. The label's parent is hidden, not just the text, so no empty plate
  // remains.
  const int32_t label = gem.m_GemData().Lable;
  const bool labelled = label > 0 && label < static_cast<int32_t>(GameDef::StrTurretLabel.size());
  if (lab) SetShown(lab->node().parent(), labelled);
  if (labelled) SetText(lab, GameDef::StrTurretLabel[static_cast<size_t>(label)]);
  // The table holds one value per quality, indexed by it: quality 3 reads Value[3]. A quality past
  // the end shows 0.
  const auto& values = gem.m_GemData().Value;
  const float value =
      gem.Quality() < static_cast<int32_t>(values.size()) ? values[static_cast<size_t>(gem.Quality())] : 0;
  SetText(RequirePart<widgets::Label>(root, "TextDes"),
          StringUtils::Replace(gem.m_GemData().DescStr, "{val}", fmt::format("{}", value)));
  const auto& turret = RunTime().turretItemInfo;
  const int32_t socket = RunTime().turretGemIndex;
  // Only one of the two buttons shows: replace for an occupied socket, use otherwise. With no
  // turret selected the use button shows, but OnUse returns early.
  const bool filled =
      turret && socket >= 0 && socket < 3 && turret->m_GemInfos()[static_cast<size_t>(socket)];
  SetShown(RequirePart(root, "Btn_Replace"), filled);
  SetShown(RequirePart(root, "Btn_Use"), !filled);
}

// Kinds are compared by FunctionType, so two different gems with the same function clash. The
// result counts from 1 to suit the message, and -1 means no clash, so callers test for above 0.
int32_t GemlInfoDlg::GetReplaceIndex() const {
  const auto& turret = RunTime().turretItemInfo;
  if (!turret || !m_GemitemInfo) return -1;
  for (size_t i = 0; i < 3; ++i)
    if (const auto& g = turret->m_GemInfos()[i];
        g && g->m_GemData().FunctionType == m_GemitemInfo->m_GemData().FunctionType)
      return static_cast<int32_t>(i) + 1;
  return -1;
}

// Call it only after the bag has set the gem and with a turret selected, as the turret is not
// tested here. Refresh comes first so that the power sent with the achievement event is read after
// it; the ship is looked up again in the bag by id to get a record that can be changed.
void GemlInfoDlg::Fitted() {
  auto turret = RunTime().turretItemInfo;
  turret->Refresh();
  if (auto link = turret->Ship())
    if (auto* ship = dynamic_cast<const SpaceShipItemInfo*>(link.get()))
      if (auto s = Bag().GetSpaceShip(ship->ID())) s->RefreshPower();
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::WeaponPower, turret->m_Power);
  EventMgr::Dispatch(EventDefine::UI_GemChange);
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, turret->ID());
}

void GemlInfoDlg::OnUse() {
  SoundExtension::PlayClick(GameApp::Sound());
  auto turret = RunTime().turretItemInfo;
  const int32_t socket = RunTime().turretGemIndex;
  if (!turret || !m_GemitemInfo || socket < 0) return;
  // A gem of the same function in any of the three sockets blocks the fit, and the dialog stays
  // open.
  if (const int32_t k = GetReplaceIndex(); k > 0) {
    MessageBox::Instance().ShowTip(fmt::format(fmt::runtime(kSameKind), k));
    return;
  }
  Bag().UseGem(m_GemitemInfo, *turret, socket);
  Fitted();
  DoClose();
}

void GemlInfoDlg::OnReplace() {
  SoundExtension::PlayClick(GameApp::Sound());
  auto turret = RunTime().turretItemInfo;
  const int32_t socket = RunTime().turretGemIndex;
  if (!turret || !m_GemitemInfo || socket < 0) return;
  // A clash with the gem being replaced is allowed, as that one leaves. For socket 1, a result of
  // 2 is the socket itself and passes, while 1 or 3 is refused.
  if (const int32_t k = GetReplaceIndex(); k > 0 && k != socket + 1) {
    MessageBox::Instance().ShowTip(fmt::format(fmt::runtime(kSameKind), k));
    return;
  }
  // If the socket turns out empty, nothing changes and the dialog just closes.
  if (auto old = turret->m_GemInfos()[static_cast<size_t>(socket)]) {
    Bag().RepleceGem(m_GemitemInfo, *old, *turret, socket);
    Fitted();
  }
  DoClose();
}

void GemlInfoDlg::OnSale() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_GemitemInfo) return;
  // Common gems sell at once; a rare one asks first and sells only from the box's callback.
  if (!m_GemitemInfo->IsRare()) {
    cbSale();
    return;
  }
  MessageBoxInfo box(eMessageBoxType::OK_Cancel,
                     fmt::format("稀有的宝石，价值{}灵石\n确定要出售吗？", m_GemitemInfo->GetPrice()));
  MessageBox::Instance().ShowMessageBox(box, [this] { cbSale(); });
}

void GemlInfoDlg::cbSale() {
  log::Debug("cbSale");
  if (!m_GemitemInfo) return;
  // The price is read before the gem is deleted from the bag, so it does not depend on the record
  // afterwards.
  const int32_t price = m_GemitemInfo->GetPrice();
  Bag().DeleteGem(m_GemitemInfo->ID());
  // The sale is paid in energy, as every sale of the loadout windows is.
  Bag().ChangeBasicRes(price, 0, 0, true, true);
  EventMgr::Dispatch(EventDefine::UI_GemChange);
  DoClose();
}

}  // namespace kestrune
