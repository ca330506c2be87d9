/*
 * Loads configuration tables from a temporary folder, through both bundles and loose files, and
 * checks what the manager derives from them. SetUp encodes the tables and writes every one in both
 * forms, so the same expectations can run against either source. The start-up tables are loaded
 * first; a level or relic level table is then loaded separately and replaces the other kind. The
 * enemy totals combine the wave rows with the count each formation yields. The last two tests need
 * no folder and check the formation counts and the bundle format directly.
 */
#include "config/config_manager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "config/bundle.h"
#include "platform/host/log.h"

namespace kestrune::cfg {
namespace {

// A table is a compact record count followed by the rows back to back, so an empty list still
// encodes to a valid table with count zero.
template <class Row>
std::vector<uint8_t> Encode(const std::vector<Row>& rows) {
  TableWriter w;
  w.WriteCompactInt(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) WriteRow(w, r);
  return w.Take();
}

LevelData Wave(int id, int enemy, uint8_t group, glm::vec3 p1, int per, int times) {
  LevelData r;
  r.Id = id;
  r.EnemyId = enemy;
  r.GroupType = group;
  r.GroupParam1 = p1;
  r.PerNum = per;
  r.SpawnTimes = times;
  return r;
}

// A data folder with every start-up table (mostly empty) as loose files and as a bundle, and
// the wave tables of level 101 and relic level 1.
class ConfigManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    // Clearing it first removes what a run that ended before TearDown may have left under the same
    // id.
    dir_ = std::filesystem::temp_directory_path() / ("kestrune_cfg_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::map<std::string, std::vector<uint8_t>> files;
    ForEachTable([&]<class Row>() { files[TableFileName<Row>()] = Encode(std::vector<Row>{}); });
    EnemyData normal, elite;
    normal.Id = 1;
    elite.Id = 2;
    // Type 2 is what makes enemy 2 count as an elite in the wave tables below.
    elite.EnemyType = 2;
    files["tbenemydata"] = Encode(std::vector<EnemyData>{normal, elite});
    for (const auto& [name, bytes] : files) WriteFileBytes(dir_ / kLooseTableDir / (name + kLooseExt), bytes);
    WriteFileBytes(dir_ / kTableBundle, EncodeBundle(files));
    // Formation 1 with these parameters gives 18 places, so one enemy per place spawned twice
    // makes 36. Formation 0 ignores the parameters: 4 per spawn times 5 spawns makes 20. The level
    // total is therefore 56.
    WriteLevel("tbleveldata_101", Encode(std::vector<LevelData>{Wave(0, 1, 1, {3, 2, 0}, 1, 2),  // 36
                                                                Wave(1, 2, 0, {}, 4, 5)}));      // 20 elites
    RelicLevelData relic;
    relic.EnemyId = {1};
    WriteLevel("tbrelicleveldata_1", Encode(std::vector<RelicLevelData>{relic}));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes one table under the same name as a loose file and as a bundle of its own, so a level
  // can be loaded from either source.
  void WriteLevel(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFileBytes(dir_ / kLevelTableDir / (name + kLooseExt), bytes);
    WriteFileBytes(dir_ / kLevelTableDir / (name + kBundleExt), EncodeBundle({{name, bytes}}));
  }

  std::filesystem::path dir_;
};

TEST_F(ConfigManagerTest, LoadsFromBundlesAndLooseFiles) {
  for (auto source : {TableSource::Bundles, TableSource::LooseFiles}) {
    ConfigManager cm(dir_, source);
    // The tables can't be reached before LoadAllTables has run; asking early throws instead of
    // returning an empty set.
    EXPECT_THROW(cm.Tables(), std::logic_error);
    cm.LoadAllTables();
    EXPECT_EQ(cm.Tables().TbEnemyData().Get(2).EnemyType, 2);
    // The gem table was written empty, so any key is absent: GetOrDefault answers null where Get
    // throws.
    EXPECT_EQ(cm.Tables().TbGemData().GetOrDefault(450), nullptr);
    EXPECT_THROW(cm.Tables().TbGemData().Get(450), KeyNotFound);

    cm.LoadLevelData(LevelTableFile(101));
    EXPECT_EQ(cm.GetLevelWave(), 2);
    EXPECT_EQ(cm.GetLevelEnemyNum(), 56);
    EXPECT_FLOAT_EQ(cm.EliteDropChance(), 0.5f);

    cm.LoadRelicLevelData(RelicLevelTableFile(1));
    // Only one kind of level table is held at a time. Loading a relic level drops the normal one,
    // and the load below does the reverse, so pointers from these getters must be fetched again
    // after a load.
    EXPECT_EQ(cm.TbLevelData(), nullptr);
    ASSERT_NE(cm.TbRelicLevelData(), nullptr);
    cm.LoadLevelData(LevelTableFile(101));
    EXPECT_EQ(cm.TbRelicLevelData(), nullptr);
  }
}

TEST_F(ConfigManagerTest, ABrokenTableFailsTheLoadNamingIt) {
  // The count promises one record but a single byte follows, so the row runs out of data. The
  // error must carry the table's name, since the bytes alone don't tell which file is broken.
  WriteFileBytes(dir_ / kLooseTableDir / "tbgemdata.bytes", {0x01, 0x05});
  ConfigManager cm(dir_, TableSource::LooseFiles);
  try {
    cm.LoadAllTables();
    FAIL();
  } catch (const TableReadError& e) {
    EXPECT_NE(std::string(e.what()).find("tbgemdata"), std::string::npos) << e.what();
  }
  std::filesystem::remove(dir_ / kLooseTableDir / "tbfacedata.bytes");
  EXPECT_THROW(cm.LoadAllTables(), std::runtime_error);
  std::filesystem::remove(dir_ / kTableBundle);
  EXPECT_THROW(ConfigManager(dir_, TableSource::Bundles).LoadAllTables(), BundleError);
}

TEST_F(ConfigManagerTest, DuplicateKeysFailTheLoad) {
  RoleData r;
  r.Level = 1;
  // Role rows are keyed by Level, so writing the same row twice repeats key 1.
  WriteFileBytes(dir_ / kLooseTableDir / "tbroledata.bytes", Encode(std::vector<RoleData>{r, r}));
  EXPECT_THROW(ConfigManager(dir_, TableSource::LooseFiles).LoadAllTables(), DuplicateKey);
}

TEST_F(ConfigManagerTest, AMissingLevelBundleIsLoggedAndKeepsTheTable) {
  ConfigManager cm(dir_, TableSource::Bundles);
  cm.LoadAllTables();
  cm.LoadRelicLevelData(RelicLevelTableFile(1));
  // The error count is shared by the whole process, so the test compares it with its earlier value
  // rather than with zero.
  int errors = log::ErrorCount();
  cm.LoadLevelData(LevelTableFile(999));
  EXPECT_EQ(log::ErrorCount(), errors + 1);
  EXPECT_EQ(cm.TbLevelData(), nullptr);
  EXPECT_EQ(cm.TbRelicLevelData(), nullptr);  // the other kind is dropped all the same
  // The two sources differ here: a missing level bundle is logged and the call returns, while a
  // missing loose file throws.
  EXPECT_THROW(ConfigManager(dir_, TableSource::LooseFiles).LoadLevelData(LevelTableFile(999)),
               std::runtime_error);
}

TEST_F(ConfigManagerTest, EnemyTotalNeedsIdsFromZeroAndCountsNoElitesAsInfinity) {
  WriteLevel("tbleveldata_102", Encode(std::vector<LevelData>{Wave(0, 1, 0, {}, 3, 1)}));
  // Ids 0 and 2 leave a gap. The load itself succeeds; the total fails later, when it looks for
  // wave 1.
  WriteLevel("tbleveldata_103",
             Encode(std::vector<LevelData>{Wave(0, 1, 0, {}, 1, 1), Wave(2, 1, 0, {}, 1, 1)}));
  ConfigManager cm(dir_, TableSource::LooseFiles);
  cm.LoadAllTables();
  cm.LoadLevelData(LevelTableFile(102));
  EXPECT_EQ(cm.GetLevelEnemyNum(), 3);
  // With no elites in the level the chance comes out as infinity, so a caller must be ready for a
  // value that isn't finite.
  EXPECT_TRUE(std::isinf(cm.EliteDropChance()));
  cm.LoadLevelData(LevelTableFile(103));
  EXPECT_THROW(cm.GetLevelEnemyNum(), KeyNotFound);
}

TEST(ConfigManager, SpawnCountByFormation) {
  struct Case {
    uint8_t group;
    glm::vec3 p1;
    int expected;  // with PerNum 2
  };
  // Each count includes the factor PerNum 2. Formation 2 cuts 7.9 down to 7 and gives 14,
  // formation 7 squares 4 and gives 32, and formation 12 multiplies 2, 3 and 4 and gives 48.
  // Formations 10, 11 and 13 give zero whatever PerNum asks for.
  const Case cases[] = {
      {0, {9, 9, 9}, 2},      {1, {3, 2, 0}, 36},  {4, {2.5f, 2, 0}, 24}, {6, {3, 1, 0}, 18},
      {2, {10, 7.9f, 0}, 14}, {3, {1, 30, 0}, 60}, {5, {4, 3, 0}, 24},    {9, {2, 5, 0}, 20},
      {7, {4, 0, 0}, 32},     {8, {5, 1, 0}, 50},  {12, {2, 3, 4}, 48},   {10, {5, 5, 5}, 0},
      {11, {5, 5, 5}, 0},     {13, {5, 5, 5}, 0},
  };
  for (const auto& c : cases) {
    auto row = Wave(0, 1, c.group, c.p1, 2, 1);
    EXPECT_EQ(ConfigManager::GetPerTimesNum(row), c.expected) << int(c.group);
  }
}

TEST(Bundle, MalformedBundlesFail) {
  auto good = EncodeBundle({{"a", {1, 2}}, {"b", {}}});
  auto b = Bundle::FromBytes(good, "t");
  EXPECT_EQ(b.Read("a"), (std::vector<uint8_t>{1, 2}));
  EXPECT_THROW(b.Read("c"), BundleError);
  // Tries every length short of the whole, from no bytes to one byte missing, so a cut inside any
  // part of the bundle has to be noticed.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_THROW(
        Bundle::FromBytes(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)), "t"),
        BundleError)
        << n;
  }
  EXPECT_THROW(Bundle::FromBytes({'X', 'S', 'B', 'N', 0}, "t"), BundleError);
}

}  // namespace
}  // namespace kestrune::cfg
