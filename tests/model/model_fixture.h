#pragma once
// Small hand-made tables and a fresh saved-game document for model tests: a few turrets,
// gems, a magic weapon and materials, with numbers chosen to show the arithmetic, not the
// campaign's balance.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/bag/bag_model.h"

namespace kestrune::testing {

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

  std::vector<std::string> tips;
  int saves = 0;
  int lingqi = 0;
  int maxRefreshes = 0;
  double realTime = 0;
  int64_t utcOffset = 8 * 3600;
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
