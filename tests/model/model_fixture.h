#pragma once
// Small hand-made tables and a fresh saved-game document for model tests: a few turrets,
// gems, a magic weapon and materials, with numbers chosen to show the arithmetic, not the
// campaign's balance.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/bag/bag_model.h"

namespace kestrune::testing {

template <class Row>
std::vector<uint8_t> EncodeRows(const std::vector<Row>& rows) {
  cfg::TableWriter w;
  w.WriteCompactInt(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) cfg::WriteRow(w, r);
  return w.Take();
}

// A table of its own, as the wave tables of single levels are.
template <class Row>
std::unique_ptr<cfg::Table<Row>> MakeTable(const std::vector<Row>& rows) {
  cfg::TableReader r(EncodeRows(rows));
  return std::make_unique<cfg::Table<Row>>(r);
}

// A reward list as {id, quality, level, count} lines, to compare whole lists.
inline std::vector<std::tuple<int, int, int, int>> Lines(const std::vector<RewardItemInfo>& list) {
  std::vector<std::tuple<int, int, int, int>> lines;
  for (const auto& r : list) lines.emplace_back(r.ItemId, r.ItemQuality, r.ItemLevel, r.ItemNum);
  return lines;
}

// Rows the test adds before the tables are built.
struct FixtureRows {
  std::vector<cfg::ItemData> items;
  std::vector<cfg::TurretData> turrets;
  std::vector<cfg::GemData> gems;
  std::vector<cfg::MagicWeaponData> magics;
  std::vector<cfg::SpaceShipData> ships;
  std::vector<cfg::AdditivePropertyData> additive;
  std::vector<cfg::EquipmentData> equipment;
  std::vector<cfg::EquipPropertyData> equipProps;
  std::vector<cfg::RoleData> roles;
  std::vector<cfg::SkillData> skills;
  std::vector<cfg::StationData> stations;
  std::vector<cfg::ZhenFaData> zhenFa;
  std::vector<cfg::TaskData> tasks;
  std::vector<cfg::AchievementData> achievements;
  std::vector<cfg::LevelMapData> levels;
  std::vector<cfg::GuideChapterData> guideChapters;
  std::vector<cfg::GuideData> guideSteps;
  std::vector<cfg::MineFieldData> mineFields;
  std::vector<cfg::DynamicPropertyData> dynamics;
  std::vector<cfg::SigilData> sigils;
  std::vector<cfg::SigilSkillData> sigilSkills;
  std::vector<cfg::DrawBoxData> drawBoxes;
};

FixtureRows DefaultRows();
std::unique_ptr<cfg::Tables> BuildTables(const FixtureRows& rows);

// Records what the bag asked of the game.
class FakeHooks : public ModelHooks {
 public:
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  void SaveGameData() override { ++saves; }
  void AddLingqi(int32_t num) override { lingqi += num; }
  void RefreshHangUpMaxNum() override { ++maxRefreshes; }
  double RealTimeSinceStartup() const override { return realTime; }
  int64_t LocalUtcOffset(int64_t) const override { return utcOffset; }
  void OpenUI(const std::string& name, std::any data) override { opened.push_back({name, std::move(data)}); }
  const cfg::TbLevelData* LevelWaves() const override { return levelWaves; }
  const cfg::TbRelicLevelData* RelicWaves() const override { return relicWaves; }
  void CheckVictory() override { ++victoryChecks; }
  ScreenSize DisplayResolution() const override { return display; }
  ScreenSize CurrentScreen() const override { return screen; }
  void SetResolution(ScreenSize size, bool) override { screen = size; }
  void GetStatistics(bool fresh) override { statisticsReads.push_back(fresh); }
  bool IsEditor() const override { return editor; }
  std::optional<std::string> GetPref(const std::string& key) const override {
    auto it = prefs.find(key);
    return it == prefs.end() ? std::nullopt : std::optional(it->second);
  }
  void SetPref(const std::string& key, const std::string& value) override { prefs[key] = value; }

  std::vector<std::string> tips;
  int saves = 0;
  int lingqi = 0;
  int maxRefreshes = 0;
  double realTime = 0;
  int64_t utcOffset = 8 * 3600;
  struct Opened {
    std::string name;
    std::any data;
  };
  std::vector<Opened> opened;
  const cfg::TbLevelData* levelWaves = nullptr;
  const cfg::TbRelicLevelData* relicWaves = nullptr;
  int victoryChecks = 0;
  ScreenSize display{1080, 2400};
  ScreenSize screen{1080, 2400};
  std::vector<bool> statisticsReads;
  bool editor = false;
  std::map<std::string, std::string> prefs;
};

// A document as a new game has it: serial ids from 100, a 3 × 8 station grid of open cells.
GArch::ArchivesData NewDocument();

class ModelFixture {
 public:
  explicit ModelFixture(const FixtureRows& rows = DefaultRows());

  std::unique_ptr<cfg::Tables> tables;
  ItemContext ctx;
  FakeHooks hooks;
  BagModel bag;
  GArch::ArchivesData doc;
};

}  // namespace kestrune::testing
