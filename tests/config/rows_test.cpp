/*
 * Checks how single rows turn into bytes, into diagnostic text and back from CSV. The binary tests
 * build bytes by hand or with WriteRow and read them through ReadOne, since the order and width of
 * the fields are what must hold. The CSV tests pass text through ParseCsv and then RowsFromCsv,
 * which add to one shared error list.
 */
#include <gtest/gtest.h>

#include "config/csv.h"
#include "config/tables.h"

namespace kestrune::cfg {
namespace {

// When asked, reports the bytes left unread. Zero shows that the row took exactly its own bytes,
// which matters because the next record starts right where this one stops.
template <class Row>
Row ReadOne(std::vector<uint8_t> bytes, int32_t* left = nullptr) {
  TableReader r(std::move(bytes));
  Row row(r);
  if (left) *left = r.Remaining();
  return row;
}

std::vector<uint8_t> Float(float f) {
  TableWriter w;
  w.WriteFloat(f);
  return w.Take();
}

TEST(Rows, TypeIdsAreTheNameHash) {
  EXPECT_EQ(AchievementData::kTypeId, -376145063);
  EXPECT_EQ(LevelData::kTypeId, 347258158);
  EXPECT_EQ(LevelData().GetTypeId(), 347258158);
}

TEST(Rows, BulletSpeedIsACompactInteger) {
  // Id 9, index 2, a two-byte string, then the speed in two bytes: the low bits of 0x81 give 1, so
  // 1 * 256 + 0x2C makes 300. Only LeftTime is a four-byte float.
  std::vector<uint8_t> b = {0x09, 0x02, 0x02, 'a', 'b', 0x81, 0x2C};
  auto lt = Float(2.5f);
  b.insert(b.end(), lt.begin(), lt.end());
  int32_t left = -1;
  auto row = ReadOne<BulletData>(b, &left);
  EXPECT_EQ(row.Id, 9);
  EXPECT_EQ(row.InstantiateIndex, 2);
  EXPECT_EQ(row.Prefab, "ab");
  EXPECT_EQ(row.Speed, 300);
  EXPECT_EQ(row.LeftTime, 2.5f);
  EXPECT_EQ(left, 0);
}

TEST(Rows, SmallLevelRowTakes156Bytes) {
  LevelData row;
  row.Id = 3;
  row.SpawnTimes = 2;
  row.GroupParam1 = {1, 2, 3};
  TableWriter w;
  WriteRow(w, row);
  // The size holds only while each integer stays within 0 to 127 and takes one byte; a larger
  // value in the row above would change it.
  EXPECT_EQ(w.Bytes().size(), 156u);
  auto back = ReadOne<LevelData>(w.Take());
  EXPECT_EQ(back.Id, 3);
  EXPECT_EQ(back.GroupParam1, glm::vec3(1, 2, 3));
}

TEST(Rows, EnemyAndBoidRowsDifferInAddHpAndTurrets) {
  // With small values: an enemy row is seven compact integers, a name, five bytes, a Turrets
  // count, seven floats (AddHp among them) and a vector3; a boid row has no Turrets, an integer
  // AddHp, two more bytes and two more floats.
  EnemyData enemy;
  enemy.AddHp = 1.5f;
  BoidEnemyData boid;
  boid.AddHp = 3;
  TableWriter we, wb;
  WriteRow(we, enemy);
  WriteRow(wb, boid);
  // That makes 54 bytes for the enemy row and 60 for the boid row.
  EXPECT_EQ(we.Bytes().size(), 7u + 1 + 5 + 1 + 7 * 4 + 12);
  EXPECT_EQ(wb.Bytes().size(), 8u + 1 + 7 + 8 * 4 + 12);
  EXPECT_EQ(ReadOne<EnemyData>(we.Take()).AddHp, 1.5f);
  EXPECT_EQ(ReadOne<BoidEnemyData>(wb.Take()).AddHp, 3);
}

TEST(Rows, DrawBoxRowIsAnIdAndTwentyOneLists) {
  std::vector<uint8_t> b = {0x07, 0x02, 0x05, 0x03};
  // Twenty more lists of three bytes each follow Item1. Item21 is the last, and nothing may remain
  // after it.
  for (int i = 1; i < 21; ++i) b.insert(b.end(), {0x02, 0x01, 0x00});
  int32_t left = -1;
  auto row = ReadOne<DrawBoxData>(b, &left);
  EXPECT_EQ(row.Id, 7);
  EXPECT_EQ(row.Item1, (IntList{5, 3}));
  EXPECT_EQ(row.Item21, (IntList{1, 0}));
  EXPECT_EQ(left, 0);
}

TEST(Rows, DiagnosticText) {
  AchievementData a;
  a.Id = 200;
  a.Name = "x";
  a.Param1 = 5;
  a.Reward1 = {7, 20, 0, 7};
  // Every field is followed by a comma, the last one too, and list entries are parted by a comma
  // and a space.
  EXPECT_EQ(ToString(a), "{ Id:200,Name:x,Param1:5,Reward1:[7, 20, 0, 7],}");
  FaceData f;
  f.Id = 1;
  EXPECT_EQ(ToString(f), "{ id:1,name:,}");
  DynamicPropertyData d;
  d.Param1 = {1, 2.5f, 0};
  // Compares only the first 41 characters, enough to show a vector nested in the text with whole
  // parts printed without decimals.
  EXPECT_EQ(ToString(d).substr(0, 41), "{ Id:0,Type:0,Param1:{ x:1,y:2.5,z:0,},Bu");
}

TEST(Csv, RowsByColumnNameWithDefaultsAndQuotes) {
  std::vector<CsvError> errors;
  auto csv = ParseCsv(
      "# comment\n"
      "Name,Id,Reward1\n"
      "\"a, \"\"b\"\"\",5,1;2;3;4\r\n"
      "\n"
      "c,6,\n",
      errors);
  auto rows = RowsFromCsv<TaskData>(csv, errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].row.Name, "a, \"b\"");
  EXPECT_EQ(rows[0].row.Reward1, (IntList{1, 2, 3, 4}));
  EXPECT_EQ(rows[0].line, 3);
  EXPECT_EQ(rows[1].row.Id, 6);
  EXPECT_TRUE(rows[1].row.Reward1.empty());
  // A column absent from the header leaves its field at the default, just as the empty cell above
  // leaves an empty list.
  EXPECT_EQ(rows[1].row.Param1, 0);
}

TEST(Csv, BadCellsAndColumnsNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* what;
  };
  const Case cases[] = {
      {"Id,Bogus\n1,2\n", 1, "no field \"Bogus\""},
      {"Id,Id\n1,2\n", 1, "appears twice"},
      {"Id,Param1\n1,x\n", 2, "Param1: expected a whole number"},
      {"Id,Reward1\n1,1;b\n", 2, "list entry 2"},
      {"Id\n1,2\n", 2, "2 cells for 1 columns"},
      {"Id,Param1,Name\n1\n", 2, "1 cells for 3 columns: the row ends before \"Param1\""},
      {"Id,Name\n1,\"open\n", 2, "not closed"},
  };
  for (const auto& c : cases) {
    std::vector<CsvError> errors;
    auto csv = ParseCsv(c.text, errors);
    RowsFromCsv<TaskData>(csv, errors);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].line, c.line) << c.text;
    EXPECT_NE(errors[0].what.find(c.what), std::string::npos) << errors[0].what;
  }
  std::vector<CsvError> errors;
  // Three cells of one record are refused: 256 doesn't fit a byte, 1e99 is beyond a float, and
  // AttackDummy doesn't accept two entries. All three are reported, so reading goes on after the
  // first bad cell.
  auto csv = ParseCsv("Id,EnemyType,Scale,AttackDummy\n1,256,1e99,1;2\n", errors);
  RowsFromCsv<EnemyData>(csv, errors);
  EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
}  // namespace kestrune::cfg
