/*
 * Loads the config tables and the wave table of one level, from loose files or bundles depending
 * on the source, and derives enemy counts and power from them. LoadAllTables has to come before
 * the calculations that look up enemies, and LoadLevelData before GetLevelEnemyNum. Loading a
 * normal level drops the relic table and the other way round, so the two kinds are not held
 * together.
 */
#include "config/config_manager.h"

#include <cmath>
#include <limits>

#include "config/bundle.h"
#include "platform/host/log.h"

namespace kestrune::cfg {

std::string LevelTableFile(int levelId) { return TableFileName<LevelData>() + "_" + std::to_string(levelId); }
std::string RelicLevelTableFile(int levelId) {
  return TableFileName<RelicLevelData>() + "_" + std::to_string(levelId);
}

ConfigManager::ConfigManager(std::filesystem::path dataDir, TableSource source)
    : dataDir_(std::move(dataDir)), source_(source) {}

const cfg::Tables& ConfigManager::Tables() const {
  if (!tables_) throw std::logic_error("the config tables are read before they are loaded");
  return *tables_;
}

void ConfigManager::LoadAllTables() {
  if (source_ == TableSource::LooseFiles) {
    auto dir = dataDir_ / kLooseTableDir;
    // emplace destroys the earlier tables before it builds new ones, so references obtained from
    // Tables() must not be kept across a reload.
    tables_.emplace(
        [&](const std::string& file) { return TableReader(ReadFileBytes(dir / (file + kLooseExt))); });
  } else {
    // The bundle lives only while the tables are built.
    Bundle bundle = Bundle::Open(dataDir_ / kTableBundle);
    tables_.emplace([&](const std::string& file) { return TableReader(bundle.Read(file)); });
  }
}

// Only a level bundle that fails to open is tolerated: it is logged, opened becomes false and null
// is returned. A missing loose file, or a bundle without the expected entry, throws to the caller.
template <class Table>
std::unique_ptr<Table> ConfigManager::LoadWaveTable(const std::string& levelFile, bool& opened) const {
  opened = true;
  std::vector<uint8_t> bytes;
  if (source_ == TableSource::LooseFiles) {
    bytes = ReadFileBytes(dataDir_ / kLevelTableDir / (levelFile + kLooseExt));
  } else {
    auto path = dataDir_ / kLevelTableDir / (levelFile + kBundleExt);
    std::optional<Bundle> bundle;
    try {
      bundle = Bundle::Open(path);
    } catch (const BundleError& e) {
      log::Error("LoadLevelData Error:{} ({})", path.generic_string(), e.what());
      opened = false;
      return nullptr;
    }
    bytes = bundle->Read(levelFile);
  }
  TableReader reader(std::move(bytes));
  return std::make_unique<Table>(reader, levelFile);
}

void ConfigManager::LoadLevelData(const std::string& levelFile) {
  log::Info("LoadLevelData:{}", levelFile);
  relic_.reset();
  bool opened = false;
  auto table = LoadWaveTable<cfg::TbLevelData>(levelFile, opened);
  // If the bundle did not open, the wave table of the previous normal level stays in place.
  if (opened) level_ = std::move(table);
}

void ConfigManager::LoadRelicLevelData(const std::string& levelFile) {
  level_.reset();
  log::Info("LoadRelicLevelData:{}", levelFile);
  bool opened = false;
  auto table = LoadWaveTable<cfg::TbRelicLevelData>(levelFile, opened);
  if (opened) relic_ = std::move(table);
}

int ConfigManager::GetLevelWave() const { return level_ ? static_cast<int>(level_->DataList().size()) : 0; }

namespace {
// Truncation toward zero; values out of range saturate rather than overflow.
int32_t TruncToInt(float v) {
  // Converting NaN or an out-of-range float to an integer is undefined in C++, so these cases are
  // settled first. The upper limit is 2^31 because INT32_MAX has no exact float value. In range,
  // 7.9 gives 7 and -7.9 gives -7.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}
}  // namespace

int ConfigManager::GetPerTimesNum(const LevelData& row) {
  const float x = row.GroupParam1.x, y = row.GroupParam1.y, z = row.GroupParam1.z;
  // Products in single precision, then truncated, as the formations themselves count.
  int32_t units;
  // For type 5 with x = 3 and y = 2.5 the product 7.5 becomes 7 units, and a PerNum of 4 then
  // gives 28 enemies per spawn.
  switch (row.GroupType) {
    case 0:
      units = 1;
      break;
    case 1:
    case 4:
    case 6:
      units = TruncToInt(x * x * y);
      break;
    case 2:
    case 3:
      units = TruncToInt(y);
      break;
    case 5:
    case 9:
      units = TruncToInt(x * y);
      break;
    case 7:
    case 8:
      units = TruncToInt(x * x);
      break;
    case 12:
      units = TruncToInt(x * y * z);
      break;
    default:
      units = 0;
      break;  // formations that never spawn a counted enemy
  }
  // Multiplied as unsigned, so an overflow wraps around instead of being undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(row.PerNum) * static_cast<uint32_t>(units));
}

// Besides returning the total, this sets eliteDropChance_ for the loaded level, so it has to run
// again after another level is loaded.
int ConfigManager::GetLevelEnemyNum() {
  if (!level_) throw std::logic_error("GetLevelEnemyNum without a loaded wave table");
  const auto& enemies = Tables().TbEnemyData();
  uint32_t total = 0, elites = 0;
  const auto count = static_cast<int32_t>(level_->DataList().size());
  // Rows are fetched by key, so the wave table must be numbered from 0 without gaps.
  for (int32_t key = 0; key < count; ++key) {
    const LevelData& row = level_->Get(key);
    uint32_t n = static_cast<uint32_t>(GetPerTimesNum(row)) * static_cast<uint32_t>(row.SpawnTimes);
    total += n;
    if (enemies.Get(row.EnemyId).EnemyType >= 2) elites += n;
  }
  // 40 elites give 0.25 and 5 give 2, as the value is not capped at 1. With no elites it is
  // infinity, which avoids the division by zero.
  eliteDropChance_ =
      elites == 0 ? std::numeric_limits<float>::infinity() : 10.0f / static_cast<float>(elites);
  log::Info("{}--elitenum={}-allHP=0/// maxhp=0///FirePower=0", eliteDropChance_, elites);
  return static_cast<int32_t>(total);
}

// Rates a single spawn of the row; SpawnTimes is not multiplied in.
double ConfigManager::GetPower(const LevelData& row, bool showLog) const {
  int n = GetPerTimesNum(row);
  const EnemyData& enemy = Tables().TbEnemyData().Get(row.EnemyId);
  float level = static_cast<float>(row.EnemyLevel);
  // Growth is truncated before it is added: BaseHp 100 with AddHp 2.55 at level 10 gives 100 + 25
  // = 125. The sum is 64 bits wide so that it cannot overflow an int.
  float hp = static_cast<float>(static_cast<int64_t>(enemy.BaseHp) + TruncToInt(enemy.AddHp * level));
  // Each 1000 points of defence add the enemy's hp once more: 1000 hp with 500 defence rate 1500.
  float p = (enemy.BaseDefence + enemy.AddDefence * level) * hp / 1000.0f + hp;
  double power = static_cast<double>(n) * p;
  if (showLog) {
    log::Info("time={} | ID={}/allpower={}=power={} =num= {}", row.SpawnTime, row.EnemyId, power, p, n);
  }
  return power;
}

}  // namespace kestrune::cfg
