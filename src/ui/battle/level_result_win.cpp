/*
 * Runs the screens at the end of a battle: a confetti banner, and a victory or failure window that
 * shows figures and rewards and pays them into the bag. Both windows call Begin before any step of
 * their own, as it sets the labels, the reward root and levelId_ that later steps rely on. Reward
 * cells double as the ledger: ShowReward appends to ListRewardItem, and Granted reads back from it
 * what LevelReward receives. GrantCollected therefore comes last, once the level's own rewards
 * have their cells. A verified ad pays the same list a second time.
 */
#include "ui/battle/level_result_win.h"

#include <algorithm>

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "battle/objects/worlds/mode_records.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sdk/sdk_types.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"
#include "ui/common/title_texts.h"

namespace kestrune {
namespace {

GameModel& M() { return GameApp::Models(); }

// The cast drops the fraction, so a progress of 0.599 counts as 59 both for the stars and in the
// record.
int32_t ShieldPercent() { return static_cast<int32_t>(M().station.GetShieldProgress() * 100); }

}  // namespace

// --- confetti ---

void LeveConfetti::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // This form of any_cast throws when the window is opened with anything but a ConfettiNote,
  // unlike the pointer form in Begin, which yields null.
  const auto note = std::any_cast<battle::ConfettiNote>(user_data);
  SetShown(RequirePart(node(), "Bottom"), note.win);
  SetShown(RequirePart(node(), "Top"), !note.win);
  scene::Node* words = RequirePart(node(), "Note");
  SetShown(words, !note.title.empty());
  DoubleText title(RequirePart(words, "Title"));
  title.SetText(note.title);
  title.ShowOutcome(RequirePart(words, "Banner"), nullptr, note.win);
  SetText(RequirePart<widgets::Label>(words, "Line"), note.line);
  SetText(RequirePart<widgets::Label>(words, "Figures"), note.figures);
  SoundExtension::PlayUI(GameApp::Sound(), note.win ? SoundDef::LevelVictory : SoundDef::LevelFail);
}

void LeveConfetti::HideNote() { SetShown(RequirePart(node(), "Note"), false); }

// --- shared ---

LevelResultWin::LevelResultWin(std::string_view asset, std::string_view content)
    : UIBase(asset, eUIGroup::Dialog), content_(content) {}

void LevelResultWin::BeginResult(std::string_view music, int32_t kills) {
  UIExtension::CloseUI("MaskWin");
  if (auto* confetti = UIExtension::GetUI<LeveConfetti>()) confetti->HideNote();
  SoundExtension::PlayBgm(GameApp::Sound(), music, 10);
  scene::Node* root = node();
  KillText = RequirePart<widgets::Label>(root, "KillText");
  RewardItemsRoot = RequirePart(root, content_);
  Effect = RequirePart(root, "ImgEffect");
  if (auto* bg = RequirePart<widgets::Button>(root, "BtnBg")) bg->SetInteractable(false);
  if (auto* video = RequirePart<widgets::Button>(root, "BtnVideo")) {
    // OnBtnVideo_cb hides this button once the reward is doubled, so it is shown again for a new
    // result.
    SetShown(&video->node(), true);
    SetText(RequirePart<widgets::Label>(&video->node(), "Text"), "双倍领取");
  }
  if (auto* receive = RequirePart<widgets::Button>(root, "BtnReceive"))
    SetText(RequirePart<widgets::Label>(&receive->node(), "Text"), "领取");
  // Each figure a quiet caption and a bright value.
  auto figure = [](std::string_view caption, const std::string& value) {
    return fmt::format("<#8FA3C8>{}</color>  {}", caption, value);
  };
  SetText(KillText, figure("击杀", std::to_string(kills)));
  SetText(RequirePart<widgets::Label>(root, "DamageText"),
          figure("输出伤害", ToolsUtils::AmountText(static_cast<int64_t>(M().statistics.m_AllDamage))));
  SetText(RequirePart<widgets::Label>(root, "EffectDamageText"),
          figure("有效伤害", ToolsUtils::AmountText(static_cast<int64_t>(M().statistics.m_AllEffectDamage))));
  ListRewardItem.clear();
}

const battle::BattleFieldRealInfo* LevelResultWin::Begin(const std::any& user_data, std::string_view music) {
  // The pointer leads into user_data and is null when that holds another type, so it may be used
  // only while the caller's any lives. Without it the kill count falls back to 0.
  const auto* info = std::any_cast<battle::BattleFieldRealInfo>(&user_data);
  BeginResult(music, info ? info->KillNum : 0);
  TextInformation = RequirePart<widgets::Label>(node(), "TextInformation");
  TextLevel = RequirePart<widgets::Label>(node(), "TextLevel");
  levelId_ = M().scene.SelLevelID;
  const auto* row = GameApp::Config().Tables().TbLevelMapData().GetOrDefault(levelId_);
  if (row) levelId_ = row->Id;
  SetText(TextLevel, fmt::format("关卡:{}", levelId_));
  return info;
}

// A full turn of 360 degrees ends where it began, so the endless linear loop shows no jump. The
// tween holds the node by a checked reference, so a tick after the node is gone does nothing.
void LevelResultWin::TurnGlow(float degrees) {
  if (!Effect) return;
  Effect->rotation = glm::quat(1, 0, 0, 0);
  tween::Value(0, degrees, 10,
               [node = scene::NodeRef(Effect)](float deg) {
                 if (node) node->rotation = glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1));
               })
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1)
      .SetOwner(scope());
}

// An empty or short list is refused: the size test comes first so that info[0] and the
// RewardItemInfo built from the list are reached only with four numbers or more.
bool LevelResultWin::ShowReward(const std::vector<int32_t>& info) {
  return info.size() >= 4 && info[0] > 0 && ShowReward(RewardItemInfo(info));
}

bool LevelResultWin::ShowReward(const RewardItemInfo& info) {
  if (info.ItemId <= 0 || !RewardItemsRoot) return false;
  auto copy = CopyTemplate(GameDef::RewardItemPrefab);
  if (!copy) return false;
  scene::Node* cell = RewardItemsRoot->AddChild(copy);
  cell->scale = glm::vec3(1);
  // Only a reward that got its cell is recorded here, and Granted pays out from this list alone.
  ListRewardItem.push_back(
      std::make_unique<UI_RewardItem>(cell, info, true, UI_RewardItem::ClickCallBack{}, true));
  PlaceCells();
  return true;
}

// Four cells to a row, 240 apart so that their names stand apart, each row centred: one reward
// sits in the middle, not in a corner. The panel is as tall as its rows: its top stays under the
// banner and the buttons follow the last row.
void LevelResultWin::PlaceCells() {
  constexpr int kRowCells = 4;
  constexpr float kRowStep = 220, kColumnStep = 240;
  if (!RewardItemsRoot) return;
  const auto& cells = RewardItemsRoot->children();
  const int total = static_cast<int>(cells.size());
  for (int i = 0; i < total; ++i) {
    // Integer division finds the row's first index. With six cells, index 4 gives 6 - 4 = 2 in its
    // row, so it is pushed right by 120 * 2 and lands at x 290; a full row starts at 50.
    const int in_row = std::min(kRowCells, total - i / kRowCells * kRowCells);
    Anchor(cells[static_cast<size_t>(i)].get(),
           {kColumnStep * static_cast<float>(i % kRowCells) +
                kColumnStep / 2 * static_cast<float>(kRowCells - in_row) + 50.f,
            -kRowStep * static_cast<float>(i / kRowCells)});
  }
  scene::Node* holder = RewardItemsRoot->parent();
  auto* panel = holder ? holder->Get<widgets::Rect>() : nullptr;
  if (!panel) return;
  // Rounds up, so five cells make two rows and a height of 880; one row gives 660 and none 460.
  const int rows = (total + kRowCells - 1) / kRowCells;
  const float height = rows == 0 ? 460.f : 660.f + kRowStep * static_cast<float>(rows - 1);
  const glm::vec2 at = panel->AnchoredPosition();
  // The top edge must be read before the size changes. With the position taken as the panel's
  // middle, y 0 and height 660 put the top at 330; growing to 880 moves the middle to -110 and the
  // top stays.
  const float top = at.y + panel->size.y / 2;
  panel->size.y = height;
  panel->SetAnchoredPosition({at.x, top - height / 2});
}

std::vector<RewardItemInfo> LevelResultWin::Granted() const {
  std::vector<RewardItemInfo> list;
  for (const auto& cell : ListRewardItem) list.push_back(cell->m_RewardItemInfo);
  return list;
}

void LevelResultWin::GrantCollected(const battle::BattleFieldRealInfo& info) {
  std::vector<RewardItemInfo> lines;
  if (info.MetalNum > 0) lines.emplace_back(2, 7, 0, info.MetalNum);
  if (info.EnergyNum > 0) lines.emplace_back(1, 7, 0, info.EnergyNum);
  lines.insert(lines.end(), info.ListRewardItemInfo.begin(), info.ListRewardItemInfo.end());
  GrantLines(lines);
}

// PlaceCells runs once more after the loop so that the panel is sized even when no line was shown.
// Granted covers every cell so far, not just these lines, so a second call in one window would pay
// the earlier ones again.
void LevelResultWin::GrantLines(const std::vector<RewardItemInfo>& lines) {
  for (const auto& line : lines) ShowReward(line);
  PlaceCells();
  M().bag.LevelReward(Granted(), true);
}

void LevelResultWin::AddListener() {
  UIBase::AddListener();
  OnClick("BtnReceive", [this] { OnBtnBack(); });
  OnClick("BtnVideo", [] { EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::LevelReward, 0); });
  Listen(EventDefine::Sdk_StoreShow_Result, &LevelResultWin::OnBtnVideo_cb);
}

void LevelResultWin::OnBtnBack() {
  EventMgr::Dispatch(EventDefine::UI_ExitWorld);
  UIExtension::CloseUI("LeveConfetti");
}

void LevelResultWin::OnBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  if (index != eAdIndex::LevelReward || result != eAdResultType::RewardVerify) return;
  if (auto* video = RequirePart<widgets::Button>(node(), "BtnVideo")) SetShown(&video->node(), false);
  // The first payment was made when the window opened, so paying the list once more makes the
  // double; it is read before the cells' numbers are changed.
  M().bag.LevelReward(Granted(), false);
  for (auto& cell : ListRewardItem) cell->MultiItemNum(2);
}

void LevelResultWin::RemoveListener() {
  for (auto& cell : ListRewardItem) cell->Destroy();
  ListRewardItem.clear();
  UIBase::RemoveListener();
}

// --- victory ---

void LevelVictoryWin::ShowStar(int32_t num) {
  // num is the last star's index, not a count: 0 shows one star, 1 shows two and -1 none.
  for (int32_t i = 0; i < static_cast<int32_t>(Stars.size()); ++i)
    SetShown(Stars[static_cast<size_t>(i)].get(), i <= num);
}

int32_t LevelVictoryWin::SetBattleStar() {
  const int32_t p = ShieldPercent();
  const int32_t s = StarIndex(p);
  ShowStar(s);
  SetText(TextInformation, fmt::format("防御罩剩余{}%", p));
  return s;
}

void LevelVictoryWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  const auto* info = Begin(user_data, SoundDef::VictoryBgm);
  for (size_t i = 0; i < Stars.size(); ++i) Stars[i] = RequirePart(node(), fmt::format("Star{}", i));
  TurnGlow(-360);
  const int32_t s = SetBattleStar();
  const auto* row = GameApp::Config().Tables().TbLevelMapData().GetOrDefault(levelId_);
  // Slots count from 1, as the reward columns do. Without a config row nothing is added, and a
  // list that ShowReward refuses is passed over.
  auto add = [&](std::initializer_list<int> slots) {
    if (!row) return;
    const std::array<const cfg::IntList*, 8> rewards{&row->Reward1, &row->Reward2, &row->Reward3,
                                                     &row->Reward4, &row->Reward5, &row->Reward6,
                                                     &row->Reward7, &row->Reward8};
    for (int k : slots) ShowReward(*rewards[static_cast<size_t>(k - 1)]);
  };
  auto& player = M().mainPlayer;
  if (player.CheckLevelFirst(levelId_)) {
    if (levelId_ > 304) {
      if (levelId_ == 305)
        EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, std::string("infinite"),
                           static_cast<double>(GameApp::Archives().Data()->mplayer().curinfiniteid()));
      EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, std::string("power"),
                         static_cast<double>(M().station.m_AllPower));
    }
    player.SetNextLevel();
    add({1, 2, 3, 4});
    if (s >= 1) add({5, 6});
    if (s >= 2) add({7, 8});
  } else {
    const auto& infos = GameApp::Archives().Data()->mplayer().levelinfos();
    if (auto it = infos.find(levelId_); it != infos.end()) {
      // A replay pays only for stars not earned before, so the old record is read before the new
      // one is stored below. A stored 0 and a new 2 give slots 5 to 8, a stored 1 only 7 and 8.
      // The lower bound keeps out -1, which the failure window writes.
      const int32_t stored = it->second.starnum();
      if (stored == 0 && s >= 1) add({5, 6});
      if (stored <= 1 && stored >= 0 && s == 2) add({7, 8});
    }
  }
  GArch::ArchLevelInfo result;
  result.set_starnum(s);
  result.set_value(static_cast<float>(ShieldPercent()));
  player.SetArchLevelInfo(levelId_, result);
  if (info) GrantCollected(*info);
}

// --- failure ---

void LevelFailWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  const auto* info = Begin(user_data, SoundDef::FailBgm);
  if (auto* glow = Effect ? Effect->Get<widgets::Image>() : nullptr)
    tween::Tint(*glow, glm::vec4(1, 1, 1, 0), 3)
        .SetEase(tween::Ease::InOutQuad)
        .SetLoops(-1, tween::LoopType::Yoyo)
        .SetOwner(scope());
  auto& run = M().runTime;
  SetText(TextInformation, "坚持时间" + run.GetBattleTime());
  GArch::ArchLevelInfo result;
  result.set_starnum(-1);
  // The value is BattleTime cut to a whole number here, 73.9 becoming 73, but the shield percent
  // after a win; the star number of -1 tells the two apart.
  result.set_value(static_cast<float>(static_cast<int32_t>(run.BattleTime)));
  M().mainPlayer.SetArchLevelInfo(levelId_, result);
  if (info) GrantCollected(*info);
}

}  // namespace kestrune
