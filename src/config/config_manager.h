#pragma once
// ConfigManager loads every start-up table once, the wave table of the level being entered on
// each scene change, and answers the level arithmetic the battle modes need.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "config/tables.h"

namespace kestrune::cfg {

// Where the tables come from: the packed bundles, or one loose file per table while developing.
enum class TableSource { Bundles, LooseFiles };

// Paths under the data folder.
inline constexpr const char* kTableBundle = "ConfigDatas.dat";
inline constexpr const char* kLooseTableDir = "ConfigDatas";
inline constexpr const char* kLevelTableDir = "ConfigLevelDatas";
inline constexpr const char* kBundleExt = ".dat";
inline constexpr const char* kLooseExt = ".bytes";

// The file names of one level's wave table.
std::string LevelTableFile(int levelId);       // "tbleveldata_" + id
std::string RelicLevelTableFile(int levelId);  // "tbrelicleveldata_" + id

class ConfigManager {
 public:
  ConfigManager(std::filesystem::path dataDir, TableSource source);

  // Loads all start-up tables; any unreadable file fails the whole load, naming the file.
  void LoadAllTables();
  bool Loaded() const { return tables_.has_value(); }
  const cfg::Tables& Tables() const;

  // Replace one wave table and drop the other kind. A level bundle that cannot be opened is
  // logged and leaves this kind's table as it was.
  void LoadLevelData(const std::string& levelFile);
  void LoadRelicLevelData(const std::string& levelFile);
  const cfg::TbLevelData* TbLevelData() const { return level_.get(); }
  const cfg::TbRelicLevelData* TbRelicLevelData() const { return relic_.get(); }

  // Rows of the current wave table (0 when none is loaded).
  int GetLevelWave() const;
  // Enemies one spawn event of the row produces.
  static int GetPerTimesNum(const LevelData& row);
  // Enemies the current level spawns in all. Also works out the elite drop chance, 10 over the
  // enemies of type Elite and above (infinite when there are none), read by EliteDropChance.
  int GetLevelEnemyNum();
  float EliteDropChance() const { return eliteDropChance_; }
  // A rough power figure for the enemies of one spawn event.
  double GetPower(const LevelData& row, bool showLog) const;

 private:
  template <class Table>
  std::unique_ptr<Table> LoadWaveTable(const std::string& levelFile, bool& opened) const;

  std::filesystem::path dataDir_;
  TableSource source_;
  std::optional<cfg::Tables> tables_;
  std::unique_ptr<cfg::TbLevelData> level_;
  std::unique_ptr<cfg::TbRelicLevelData> relic_;
  float eliteDropChance_ = 0;
};

}  // namespace kestrune::cfg
