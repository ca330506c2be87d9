/*
 * Turns the record a finished run hands over into reward lines and gives them to the base window's
 * GrantLines. Each OnOpen follows the same order: the base opening, the typed record read from the
 * untyped argument, BeginResult with music and kill count, the texts, and the lines last. The
 * endless and mine-field windows also raise a shared flag before leaving, which brings the player
 * back to the exploration tab. The registration of these windows and their neighbours sits at the
 * end.
 */
#include "ui/modes/mode_settlement_win.h"

#include <array>

#include <fmt/format.h>

#include "battle/objects/worlds/mode_records.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_def.h"
#include "ui/common/item_parts.h"
#include "ui/common/title_texts.h"
#include "ui/modes/explore_win.h"
#include "ui/modes/relic_floating.h"
#include "ui/modes/relic_windows.h"
#include "ui/modes/reticle_hud.h"
#include "ui/modes/ship_controller.h"

namespace kestrune {
namespace {

constexpr int32_t kEnergy = 1, kMetal = 2, kNormalKey = 5, kPrefectKey = 6, kNoQuality = 7;

RewardItemInfo Resource(int32_t id, int32_t count) { return RewardItemInfo(id, kNoQuality, 0, count); }

// Energy and metal collected, each when there is some.
std::vector<RewardItemInfo> Collected(int32_t energy, int32_t metal) {
  std::vector<RewardItemInfo> lines;
  if (energy > 0) lines.push_back(Resource(kEnergy, energy));
  if (metal > 0) lines.push_back(Resource(kMetal, metal));
  return lines;
}

// The pointer form of any_cast returns null instead of throwing when the argument is empty or
// holds another type. The window then opens on a default record. The reference points either into
// the argument or to that static record, so it must not be kept beyond the opening.
template <class Record>
const Record& RecordOf(const std::any& user_data) {
  static const Record none{};
  const auto* record = std::any_cast<Record>(&user_data);
  return record ? *record : none;
}

// The endless and mine-field modes start from the exploration tab, and return there.
void AskForExploration() { GameApp::Models().runTime.OpenMainUI = true; }

}  // namespace

// --- endless ---

void InfiniteSettlementWin::OnBtnBack() {
  // The flag is set before the base handler runs, since that handler is what leaves the window.
  AskForExploration();
  LevelResultWin::OnBtnBack();
}

void InfiniteSettlementWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  const auto& record = RecordOf<battle::InfiniteSettInfo>(user_data);
  BeginResult(SoundDef::VictoryBgm, record.KillNum);
  TurnGlow(360);
  SetText(RequirePart<widgets::Label>(node(), "TextInformation"),
          fmt::format("探索到第{}层", record.MaxWave));
  SetText(RequirePart<widgets::Label>(node(), "TextWave"), fmt::format("{}层", record.AddWave));
  auto lines = Collected(record.Energy, record.Metal);
  // Keys only for waves beyond the old best.
  if (record.AddWave > 0) lines.push_back(Resource(kNormalKey, record.AddWave));
  // One item 6 for every five new waves, on top of the item 5 line: 12 new waves give 12 of item 5
  // and 12 / 5 = 2 of item 6, while 4 give none of the latter.
  if (record.AddWave >= 5) lines.push_back(Resource(kPrefectKey, record.AddWave / 5));
  GrantLines(lines);
}

// --- mine field ---

void MineSettlementWin::OnBtnBack() {
  AskForExploration();
  LevelResultWin::OnBtnBack();
}

void MineSettlementWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  const auto& record = RecordOf<battle::MineSettInfo>(user_data);
  BeginResult(SoundDef::VictoryBgm, record.KillNum);
  TurnGlow(360);
  auto lines = Collected(record.Energy, record.Metal);
  // Treasures are appended after the resources, in the order the record holds them.
  lines.insert(lines.end(), record.ListRewardItemInfo.begin(), record.ListRewardItemInfo.end());
  GrantLines(lines);
}

// --- oil field ---

RewardItemInfo OilSettlementWin::GetRandomItem(const cfg::LevelMapData& row) {
  const std::array<const cfg::IntList*, 8> slots{&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4,
                                                 &row.Reward5, &row.Reward6, &row.Reward7, &row.Reward8};
  // The draw covers all eight slots, filled or not, so empty slots lower the chance of a reward.
  // With two filled slots it is 2 in 8.
  const cfg::IntList& slot = *slots[static_cast<size_t>(math::SharedRandom().Range(0, 8))];
  // A slot needs at least four numbers and a positive first one before it is used to build a
  // reward; the size is tested first so that slot[0] exists.
  if (slot.size() < 4 || slot[0] <= 0) return {};
  return RewardItemInfo(slot);
}

void OilSettlementWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  const auto& record = RecordOf<battle::OilSettInfo>(user_data);
  BeginResult(record.bSuccess ? SoundDef::VictoryBgm : SoundDef::FailBgm, record.KillNum);
  TurnGlow(360);
  // The row may be missing for the selected level; the name is then blank and no map reward is
  // drawn.
  const auto* row =
      GameApp::Config().Tables().TbLevelMapData().GetOrDefault(GameApp::Models().scene.SelLevelID);
  DoubleText(RequirePart(node(), "DoubleTextName")).SetText(row ? row->Name : "");
  DoubleText outcome(RequirePart(node(), "DoubleTextSuccess"));
  outcome.SetText(record.bSuccess ? "探索成功" : "探索失败");
  outcome.ShowOutcome(RequirePart(node(), "Banner"), RequirePart(node(), "ImgEffect"), record.bSuccess);
  auto lines = Collected(record.Energy, record.Metal);
  // A failed run keeps its collected energy and metal but gets no draw. An empty draw has id 0 and
  // adds no line.
  if (record.bSuccess && row)
    if (RewardItemInfo map = GetRandomItem(*row); map.ItemId > 0) lines.push_back(map);
  GrantLines(lines);
}

// Has to run before any of these windows is opened through UIExtension.
void RegisterModeWindows() {
  UIExtension::Register<ExploreWin>();
  UIExtension::Register<ReticleHud>();
  UIExtension::Register<RelicReticleHud>();
  UIExtension::Register<InfiniteSettlementWin>();
  UIExtension::Register<MineSettlementWin>();
  UIExtension::Register<OilSettlementWin>();
  UIExtension::Register<RelicDiffcultDlg>();
  UIExtension::Register<RelicSettlementWin>();
  UIExtension::Register<TransmitResDlg>();
  UIExtension::Register<ControllerHud>();
  UIExtension::Register<FlickerWin>();
  UIExtension::Register<RelicFloating>();
}

}  // namespace kestrune
