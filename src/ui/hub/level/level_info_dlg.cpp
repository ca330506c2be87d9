/*
 * Shows one story level's rewards in three tiers, the result stored for it and a button that
 * starts it. OnOpen takes the level id, reads its table row and builds one UI_LevelReward per
 * tier, which makes the cells for its usable reward slots. The tiers own their cells and let go of
 * them when destroyed, which RemoveListener brings about. A level without a table row logs an
 * error and leaves the rest unfilled.
 */
#include "ui/hub/level/level_info_dlg.h"

#include <cmath>

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "platform/host/log.h"
#include "platform/widgets/graphic.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/level/mode_start.h"
#include "ui/hub/level/reward_cells.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr float kCellScale = 0.8f, kCellStep = 175, kCellLeft = 180, kCellY = -24;

// The slots of each tier, by tier index 1 to 3.
std::vector<const cfg::IntList*> TierSlots(int index, const cfg::LevelMapData& row) {
  // The first tier has four slots, the other two have two each; index 3 falls to the default.
  switch (index) {
    case 1:
      return {&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4};
    case 2:
      return {&row.Reward5, &row.Reward6};
    default:
      return {&row.Reward7, &row.Reward8};
  }
}

}  // namespace

// --- one tier ---

UI_LevelReward::UI_LevelReward(scene::Node* root, int index, const cfg::LevelMapData& row) : TransRoot(root) {
  ImgBox = hub::FindNode(root, "ImgBox");
  RewardRoot = hub::FindNode(root, "RewardRoot");
  SetInfo(index, row);
}

UI_LevelReward::~UI_LevelReward() { Destroy(); }

void UI_LevelReward::SetInfo(int index, const cfg::LevelMapData& row) {
  SetBox(index, false);
  auto slots = TierSlots(index, row);
  for (size_t i = 0; i < slots.size(); ++i) ShowReward(static_cast<int>(i), *slots[i]);
}

void UI_LevelReward::SetBox(int index, bool open) {
  auto* image = ImgBox ? ImgBox->Get<widgets::Image>() : nullptr;
  // Each tier has a closed picture followed by an open one: tier 1 uses 0 and 1, tier 3 uses 4 and
  // 5.
  if (image) image->SetSprite(fmt::format("hub/Treasure{}", 2 * index - 2 + (open ? 1 : 0)));
}

void UI_LevelReward::ShowReward(int position, const cfg::IntList& slot) {
  // A slot with fewer than four numbers or a first number of 0 or less gets no cell, but its
  // position still counts, so a gap remains.
  if (slot.size() < 4 || slot[0] <= 0) return;
  // Position 0 lands at x 180, position 2 at 530.
  glm::vec2 at{kCellStep * static_cast<float>(position) + kCellLeft, kCellY};
  if (auto cell = hub::MakeRewardCell(RewardRoot.get(), RewardItemInfo(slot), kCellScale, at))
    ListRewardItem.push_back(std::move(cell));
}

void UI_LevelReward::Destroy() {
  for (auto& cell : ListRewardItem)
    if (cell) cell->Destroy();
  // With the list emptied, a second call does nothing, so the destructor can follow an explicit
  // Destroy.
  ListRewardItem.clear();
}

// --- the dialog ---

LevelInfoDlg::LevelInfoDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}

LevelInfoDlg::~LevelInfoDlg() = default;

void LevelInfoDlg::OnInit(const std::any& user_data) { UIBase::OnInit(user_data); }

void LevelInfoDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { OnBtn_Close(); });
  OnClick("Button_Close", [this] { OnBtn_Close(); });
  OnClick("Btn_Go", [this] { OnBtn_Go(); });
}

void LevelInfoDlg::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  scene::Node* root = node();
  // An argument of another type leaves LevelID as it was.
  if (auto* id = std::any_cast<int32_t>(&user_data)) LevelID = *id;
  hub::SetActive(hub::FindNode(root, "Btn_Go"), hub::CurLevelId() >= LevelID);
  const auto* row = GameApp::Config().Tables().TbLevelMapData().GetOrDefault(LevelID);
  if (!row) {
    log::Error("LevelInfoDlg: no level {} in the level table", LevelID);
    return;
  }
  scene::Node* title = hub::FindNode(root, "TitleText");
  hub::SetText(title, "TextTitleBg", row->Name);
  hub::SetText(title, "TextTitle", row->Name);
  NormalReward = std::make_unique<UI_LevelReward>(hub::FindNode(root, "NormalRoot"), 1, *row);
  ExcellentReward = std::make_unique<UI_LevelReward>(hub::FindNode(root, "ExcellentRoot"), 2, *row);
  PerfectReward = std::make_unique<UI_LevelReward>(hub::FindNode(root, "PerfectRoot"), 3, *row);

  scene::Node* info = hub::FindNode(root, "TextInformation");
  const auto& infos = hub::Player().levelinfos();
  auto it = infos.find(row->Id);
  hub::SetActive(info, it != infos.end());
  if (it == infos.end()) return;
  // A negative star number marks a result kept as seconds held: 125.7 is cut to 125 and shown as
  // 02:05. Otherwise the value is shown as a percentage, cut to a whole number.
  if (it->second.starnum() < 0) {
    auto held = static_cast<int32_t>(std::trunc(it->second.value()));
    hub::SetText(info, fmt::format("坚持时间{:02}:{:02}", held / 60, held % 60));
  } else {
    hub::SetText(info, fmt::format("防御罩剩余{}%", static_cast<int32_t>(it->second.value())));
  }
}

void LevelInfoDlg::RemoveListener() {
  NormalReward.reset();
  ExcellentReward.reset();
  PerfectReward.reset();
  UIBase::RemoveListener();
}

void LevelInfoDlg::OnBtn_Close() { DoClose(); }

void LevelInfoDlg::OnBtn_Go() {
  hub::StartMode(hub::eSceneType::Battlefield, LevelID, true);
  DoClose();
  // DoClose ends only this dialog; the level page, which closes itself when its own start button
  // is used, has to be closed by name here.
  UIExtension::CloseUI("BattlefieldWin");
}

}  // namespace kestrune
