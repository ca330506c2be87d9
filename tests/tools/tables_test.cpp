/*
 * Packs a temporary copy of the game's content and checks the outcome: intact tables must load
 * back, and a copy with a mistake must be refused with a report naming it. Tests change the copy,
 * run the packer, then look at the errors gathered in the context and at the output folder. Loops
 * over several cases call SetUp again to restore the copy, and clear the errors themselves because
 * SetUp leaves them alone. Expected values and edit patterns quote the real content, so changing
 * those rows means changing them here too.
 */
#include "pack/tables.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "config/config_manager.h"

namespace kestrune::pack {
namespace {

// Found from this source's own path, two folders up, so the tests need the source tree at run
// time.
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path() / "../../content";

// Reads in binary so that line ends reach the edits unchanged. A file that cannot be opened reads
// as an empty string.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the game's tables in a temporary folder, to break one file at a time.
class PackTables : public testing::Test {
 protected:
  // Runs before each test and again by hand for every case in a loop, so it must work when the
  // folder already exists.
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("kestrune_pack_" + std::to_string(::getpid()));
    // This also takes away the output of the case before, so a bundle found later can only come
    // from the latest packing.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content");
    // Templates and sprites come along because the packer checks table cells against them, such as
    // a PrefabIndex or the picture of a face.
    for (const char* folder : {"tables", "templates", "sprites"})
      std::filesystem::copy(kContent / folder, root_ / "content" / folder,
                            std::filesystem::copy_options::recursive);
    ctx_.content = root_ / "content";
    ctx_.out = root_ / "out";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Pack() { PackAllTables(ctx_); }
  // Replaces the first match of pattern in a content file.
  void Edit(const std::string& file, const std::string& pattern, const std::string& with) {
    auto path = ctx_.content / "tables" / file;
    std::string text = Slurp(path);
    // In the replacement, $1 puts back what the pattern's first group matched, so a case can
    // change one cell and keep the rest of the row.
    std::string edited =
        std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
    // A pattern that matches nothing would leave the content intact, and the case would then fail
    // for a misleading reason.
    ASSERT_TRUE(text != edited) << file << ": " << pattern;
    // The temporary stream closes at the end of this statement, so the packer reads the complete
    // file.
    std::ofstream(path, std::ios::binary) << edited;
  }
  // Takes a column out of every row of a table, as a designer deleting it would.
  void DropColumn(const std::string& file, const std::string& column) {
    auto path = ctx_.content / "tables" / file;
    std::istringstream in(Slurp(path));
    std::ostringstream out;
    // Stays -1 until the header, the first line that is neither blank nor a comment, gives the
    // column's position.
    int at = -1;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') {
        // Comments and blank lines are written back, so the rows keep their line numbers.
        out << line << "\n";
        continue;
      }
      std::vector<std::string> cells;
      std::stringstream cellsIn(line);
      // Cells are cut at every comma, with no regard to quotes.
      for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
      // getline gives no cell after a final comma: "a,b," yields two cells, and the empty third is
      // added here to keep the count equal to the header's.
      if (!line.empty() && line.back() == ',') cells.emplace_back();
      // An unknown column gives the cell count itself as position, which the assertion below
      // refuses. The same check stops at a row too short to have the column.
      if (at < 0) at = static_cast<int>(std::find(cells.begin(), cells.end(), column) - cells.begin());
      ASSERT_LT(at, static_cast<int>(cells.size())) << file << ": " << column;
      cells.erase(cells.begin() + at);
      for (size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << cells[i];
      out << "\n";
    }
    std::ofstream(path, std::ios::binary) << out.str();
  }
  std::string Errors() const {
    std::string all;
    for (const auto& e : ctx_.errors) all += e + "\n";
    return all;
  }

  std::filesystem::path root_;
  Context ctx_;
};

TEST_F(PackTables, TheGamesTablesPackAndLoadFromBundlesAndLooseFiles) {
  Pack();
  ASSERT_TRUE(ctx_.errors.empty()) << Errors();
  // One packing has to serve both ways of loading, with equal results.
  for (auto source : {cfg::TableSource::Bundles, cfg::TableSource::LooseFiles}) {
    cfg::ConfigManager cm(ctx_.out, source);
    cm.LoadAllTables();
    const auto& t = cm.Tables();
    // These counts, names and ids pin the shipped content and have to follow it when rows are
    // added or renamed.
    EXPECT_EQ(t.TbAdditivePropertyData().DataList().size(), 126u);
    EXPECT_EQ(t.TbItemData().Get(104).Name, "末日审判");
    EXPECT_EQ(t.TbItemData().Get(600).Name, "星辰沙");
    EXPECT_EQ(t.TbLevelMapData().DataList().back().Id, 2005);
    for (const auto& level : t.TbLevelMapData().DataList()) {
      // Each level's table is loaded on its own by file name, so this loop finds a level listed in
      // the map without a usable table.
      cm.LoadLevelData(cfg::LevelTableFile(level.Id));
      ASSERT_NE(cm.TbLevelData(), nullptr) << level.Id;
      EXPECT_GT(cm.GetLevelEnemyNum(), 0) << level.Id;
    }
    for (int relic : {1, 2, 3}) {
      cm.LoadRelicLevelData(cfg::RelicLevelTableFile(relic));
      ASSERT_NE(cm.TbRelicLevelData(), nullptr);
    }
  }
}

// Each case makes one edit in a fresh copy and expects its message in the report. Most errors are
// pinned to a file, and those whose line may shift as content grows accept any line number.
TEST_F(PackTables, BrokenContentIsRefusedNamingFileAndLine) {
  struct Case {
    const char* file;
    const char* pattern;
    const char* with;
    const char* error;  // a regular expression over the report
  };
  const Case cases[] = {
      {"TurretData.csv", "\n100,100,1,", "\n100,100,77,", "TurretData.csv:3: bullet 77 has no row"},
      {"TurretData.csv", "\n101,101,2,4;5;2;0", "\n101,101,2,4;5",
       "TurretData.csv:4: Label has 2 entries, not 4"},
      {"LevelMapData.csv", "\n103,", "\n193,",
       "LevelMapData.csv:\\d+: story level 193 follows 102: expected 103"},
      {"LevelMapData.csv", ",1;3000;0;7,", ",1;3000;0,", "LevelMapData.csv:\\d+: reward: a reward is"},
      {"SpaceShipData.csv", "\n210,6,SpaceShip/Azure.prefab,40;60,1;1;1;1,",
       "\n210,6,SpaceShip/Azure.prefab,40;60,1;0;1;1,", "SpaceShipData.csv:\\d+: Sites lists its 1s first"},
      {"SpaceShipData.csv", "\n220,7,SpaceShip/White.prefab,40;60,1;1;1;1,",
       "\n220,7,SpaceShip/White.prefab,40;60,1;1;1;0,", "ship 220 needs the same Sites as ship 203"},
      {"AdditivePropertyData.csv", "\n102,1,2,", "\n190,1,2,",
       "AdditivePropertyData.csv:\\d+: row 3 must be id 102"},
      {"EquipmentData.csv", "\n30001,1;17", "\n30001,99;17", "EquipmentData.csv:\\d+: equipment property 99"},
      {"waves/levels/chapter01.txt", "EnemyId=1 ", "EnemyId=4242 ",
       "chapter01.txt:\\d+: level 101 row \\d+: enemy 4242"},
      {"waves/levels/chapter01.txt", "EnemyId=1 ", "EnemyId=1 GroupType=10 ",
       "chapter01.txt:\\d+: level 101 row \\d+: GroupType 10 never spawns"},
      {"waves/levels/chapter01.txt", "EnemyId=1 ", "EnemyId=1 SpawnTimes=0 ",
       "SpawnTimes must be at least 1"},
      {"waves/levels/chapter02.txt", "cube ", "cube GroupParam1=2.5;1;6 ",
       "GroupParam1 must give whole counts"},
      {"waves/levels/chapter01.txt", "0 +pair_trickle", "0 no_such",
       "chapter01.txt:\\d+: no pattern \"no_such\""},
      {"waves/levels/chapter01.txt", "EnemyId=1 ", "Bogus=1 ", "LevelData has no field \"Bogus\""},
      {"waves/levels/chapter05.txt", "\\d+ +boss +EnemyId=(\\d+)", "0 boss EnemyId=$1 SpawnTimes=2",
       "a boss or treasure row spawns once"},
      {"waves/levels/chapter20.txt", "level 2005\n", "", "level 2005 has no script"},
      {"DrawBoxData.csv", ",1;20,", ",1;20;3,", "DrawBoxData.csv:3: every entry is"},
      {"EnemyData.csv", "\n421,(.*?),0,150,", "\n421,$1,0,99,", "EnemyData.csv:\\d+: bullet 99"},
      {"EnemyData.csv", ",21,20,6,2.5,50,", ",21,20,6,2.5,300,",
       "EnemyData.csv:\\d+: bullet 150 flies 240 units, short"},
      {"EnemyData.csv", ",101,70,15,5,", ",101,70,15,3,", "a laser boss fires bullet 201"},
      {"waves/patterns.csv", "\ntrickle,(.*),0;20;600,0;20;0,", "\ntrickle,$1,0;20;600,0;20;700,",
       "must lie nearer the station"},
      // A column not drawn in, and a ring drawn in less: their edges fly past the station.
      {"waves/patterns.csv", "\ncolumn,0,1,1,0,,,,1,", "\ncolumn,0,1,1,0,,,,0,",
       "chapter01.txt:\\d+: level 101 row \\d+: its outermost enemies pass 160 beside the station"},
      {"waves/patterns.csv", "\nring,(.*),45;0;0,", "\nring,$1,120;0;0,", "pass 120 beside the station"},
      {"EquipPropertyData.csv", "\n5,4,304,", "\n5,4,301,",
       "EquipPropertyData.csv:\\d+: Type 4 works only for skill 304"},
      {"relic/2.csv", ",1;2,", ",1;77,", "relic/2.csv:3: enemy 77 has no row in BoidEnemyData"},
      {"SigilData.csv", "\n5,.*\n", "\n", "exactly five sigils"},
      {"ItemData.csv", "\n600,.*\n", "\n", "item 600 is missing"},
      {"RoleData.csv", "\n2,", "\n1,", "RoleData.csv:3: id 1 is already used on line 2"},
      {"GemData.csv", "\n450,", "\nx450,", "GemData.csv:\\d+: Id: expected a whole number"},
      // A row cut short would read its last fields as 0.
      {"TurretData.csv", "(\n100,[^\n]*),[^,\n]*\n", "$1\n",
       "TurretData.csv:3: \\d+ cells for \\d+ columns: the row ends before \"\\w+\""},
      // 7 lies in a gap of the spawn list: an empty template, nothing to hit.
      {"EnemyData.csv", "\n15,([^,]*),0,35,", "\n15,$1,0,7,",
       "EnemyData.csv:\\d+: PrefabIndex 7 of enemy 15 names no template: no child \"7 …\" in "
       "templates/simulation/spawn_list.xml"},
      {"BulletData.csv", "\n2,3,", "\n2,7,",
       "BulletData.csv:\\d+: InstantiateIndex 7 of bullet 2 names no template"},
      {"BoidEnemyData.csv", "\n12,([^,]*),0,32,", "\n12,$1,0,99,",
       "BoidEnemyData.csv:\\d+: PrefabIndex 99 of enemy 12"},
      {"GuideChapterData.csv", "\n1,2\n", "\n1,77\n",
       "GuideChapterData.csv:\\d+: NextId 77 of chapter 1 names no chapter"},
      {"GuideChapterData.csv", "\n2,3\n", "\n2,1\n", "NextId 1 of chapter 2 goes back to a chapter"},
      {"GuideChapterData.csv", "\n1,2\n", "\n1,2\n99,2\n", "chapter 99 is never played"},
      {"GuideChapterData.csv", "\n1,2\n", "\n", "chapter 1 is missing: a new game starts the tutorial there"},
      {"GuideData.csv", "\n501,0,2,0,0,,0,0,501,", "\n501,0,2,0,0,,0,0,599,",
       "GuideData.csv:\\d+: step 501 runs handler 599, and the game has none"},
      {"GuideData.csv", "\n201,0,0,0,0,,2,1,", "\n201,0,0,0,0,,7,1,",
       "GuideData.csv:\\d+: step 201 shows face 7, which has no row in FaceData.csv"},
      {"GuideData.csv", "\n201,0,0,0,0,,2,1,1,", "\n201,0,0,0,0,,2,1,9,", "no picture guide/bg_9"},
      {"GuideData.csv", "\n302,", "\n305,", "step 305 is never reached"},
      {"GuideData.csv", "\n302,0,1,", "\n302,0,8,", "step 302: GuideType 8 is none of 0-6"},
  };
  for (const auto& c : cases) {
    // The framework has already run SetUp once; running it again drops the previous case's edit,
    // so mistakes do not pile up.
    SetUp();
    Edit(c.file, c.pattern, c.with);
    Pack();
    // A match anywhere in the report is enough, since one broken cell may lead to further errors.
    EXPECT_TRUE(std::regex_search(Errors(), std::regex(c.error))) << c.file << " / " << c.with << "\n"
                                                                  << Errors();
    // A refused packing must not leave a bundle behind that the game could load.
    EXPECT_FALSE(std::filesystem::exists(ctx_.out / cfg::kTableBundle)) << c.file;
    // Without this, a later case could pass on a message left by an earlier one.
    ctx_.errors.clear();
  }
}

TEST_F(PackTables, AMissingColumnIsRefusedInEveryKindOfTable) {
  // Without its column every row of the field would read 0: a level's enemies stand still.
  struct Case {
    const char* file;
    const char* column;
  };
  // One table of each kind: a plain one, the tutorial's chapters, the wave patterns and a relic's
  // own table.
  const Case cases[] = {{"EnemyData.csv", "Velocity"},
                        {"GuideChapterData.csv", "NextId"},
                        {"waves/patterns.csv", "StartPosition"},
                        {"relic/1.csv", "EnemyLevel"}};
  for (const auto& c : cases) {
    SetUp();
    DropColumn(c.file, c.column);
    Pack();
    // The expected text is built from the case: for Velocity it is EnemyData.csv, any line number,
    // then the missing column by name.
    EXPECT_TRUE(std::regex_search(Errors(), std::regex(std::string(c.file) + ":\\d+: no column \"" +
                                                       c.column + "\": every row would read 0")))
        << c.file << "\n"
        << Errors();
    EXPECT_FALSE(std::filesystem::exists(ctx_.out / cfg::kTableBundle)) << c.file;
    ctx_.errors.clear();
  }
}

// Three mistakes in three files go into a single packing, which shows that the packer carries on
// after the first error.
TEST_F(PackTables, OneRunReportsEveryMistakeOnceEach) {
  Edit("TurretData.csv", "\n100,100,1,", "\n100,100,77,");
  Edit("GuideChapterData.csv", "\n1,2\n", "\n1,77\n");
  // A bad cell leaves its field 0; "CoolTime must be above 0" would only say it again.
  Edit("ZhenFaData.csv", "\n1000,((?:[^,]*,){5})12,", "\n1000,$1x,");
  Pack();
  // The match result below keeps iterators into this string, so it has to be a named variable that
  // outlives them.
  const std::string all = Errors();
  EXPECT_TRUE(std::regex_search(all, std::regex("TurretData.csv:3: bullet 77 has no row"))) << all;
  EXPECT_TRUE(std::regex_search(all, std::regex("GuideChapterData.csv:\\d+: NextId 77"))) << all;
  std::smatch bad;
  ASSERT_TRUE(std::regex_search(all, bad, std::regex("(ZhenFaData.csv:2): CoolTime: expected"))) << all;
  // The search restarts one character after the first hit, so it finds the same file and line only
  // if a second error names them.
  EXPECT_EQ(all.find(bad[1].str(), bad.position(0) + 1), std::string::npos) << all;
}

// A shell that flies ends where its life does (a tenth of a second early, as the shells check),
// so a turret whose shells die short of its range wastes its shots on empty space.
TEST_F(PackTables, EveryTurretsShellFliesAsFarAsTheTurretAims) {
  Pack();
  ASSERT_TRUE(ctx_.errors.empty()) << Errors();
  // Ranges are compared as the game would load them, from the packed bundle, not from the CSV
  // text.
  cfg::ConfigManager cm(ctx_.out, cfg::TableSource::Bundles);
  cm.LoadAllTables();
  const auto& t = cm.Tables();
  for (const auto& turret : t.TbTurretData().DataList()) {
    // The packer refuses a turret whose bullet has no row, so after the check for errors above
    // this lookup has a row to find.
    const cfg::BulletData& shell = t.TbBulletData().Get(turret.BulletId);
    if (shell.Speed <= 0) continue;  // rays, beams and rockets that speed up on their own
    // The longest entry counts, and the list must not be empty.
    const int range = *std::max_element(turret.Range.begin(), turret.Range.end());
    // With Speed 100 and LeftTime 2.5 a shell covers about 240 units: a longest range of 230
    // passes, one of 250 fails.
    EXPECT_GE(float(shell.Speed) * (shell.LeftTime - 0.1f), float(range)) << "turret " << turret.Id;
  }
}

TEST_F(PackTables, AFaceNeedsItsPicture) {
  // Only the picture goes; the tables stay whole. The error must therefore come from the guide
  // step that shows the face, and name both the sprite and its source file.
  std::filesystem::remove(ctx_.content / "sprites/guide/face_3.svg");
  Pack();
  EXPECT_TRUE(std::regex_search(
      Errors(),
      std::regex("GuideData.csv:\\d+: no picture guide/face_3 \\(content/sprites/guide/face_3.svg\\)")))
      << Errors();
}

}  // namespace
}  // namespace kestrune::pack
