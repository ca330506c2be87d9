/*
 * Pins down the binary table format, from single compact integers up to whole tables. A reader
 * consumes its bytes from the front, so the tests check both the value and how much remains.
 * Hand-written bytes fix the format itself, and round trips through TableWriter show that both
 * sides agree. The rest feeds short, oversized, negative and random input, which must end in a
 * bounded result or one of the two expected exceptions.
 */
#include "config/table_reader.h"

#include <climits>
#include <random>

#include <gtest/gtest.h>

#include "config/tables.h"

namespace kestrune::cfg {
namespace {

TableReader Bytes(std::initializer_list<uint8_t> b) { return TableReader(std::vector<uint8_t>(b)); }

TEST(TableReader, CompactIntegersFromHandWrittenBytes) {
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t value;
  };
  // The leading one bits of the first byte tell how many bytes follow, and the value is stored
  // high byte first. 0xC1 starts with two ones, so two bytes follow: 1 * 65536 + 0x86A0 makes
  // 100000. The five-byte form holds all 32 bits, which is how negative numbers are stored.
  const Case cases[] = {
      {{0x00}, 0},
      {{0x7F}, 127},
      {{0x81, 0x2C}, 300},
      {{0xC1, 0x86, 0xA0}, 100000},
      {{0x80, 0x05}, 5},                    // a longer form than needed still reads
      {{0xF7, 0x00, 0x00, 0x00, 0x05}, 5},  // low bits of a five-byte head are ignored
      {{0xE1, 0x02, 0x03, 0x04}, 0x01020304},
      {{0xF0, 0x80, 0x00, 0x00, 0x00}, INT32_MIN},
      {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
  };
  for (const auto& c : cases) {
    TableReader r(c.bytes);
    EXPECT_EQ(r.ReadCompactInt(), c.value);
    EXPECT_EQ(r.Remaining(), 0);
  }
}

TEST(TableReader, WriterUsesTheShortestFormAndReadsBack) {
  // The pairs sit on both sides of each size limit: 7, 14, 21 and 28 bits fit in one to four
  // bytes. A negative number has its top bit set and so needs five.
  const std::pair<int32_t, size_t> cases[] = {{0, 1},          {127, 1},      {128, 2},       {0x3FFF, 2},
                                              {0x4000, 3},     {0x1FFFFF, 3}, {0x200000, 4},  {0x0FFFFFFF, 4},
                                              {0x10000000, 5}, {-1, 5},       {INT32_MIN, 5}, {INT32_MAX, 5}};
  for (auto [value, size] : cases) {
    TableWriter w;
    w.WriteCompactInt(value);
    EXPECT_EQ(w.Bytes().size(), size) << value;
    TableReader r(w.Take());
    EXPECT_EQ(r.ReadCompactInt(), value);
  }
  TableWriter w;
  w.WriteCompactInt(300);
  // A round trip alone would pass if writer and reader shared a mistake, so the exact bytes are
  // checked once.
  EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{0x81, 0x2C}));
}

TEST(TableReader, TruncatedValuesFail) {
  // Each entry is one byte short of what its head announces; the empty one lacks the head itself.
  const std::vector<std::vector<uint8_t>> truncated = {
      {}, {0x81}, {0xC1, 0x86}, {0xE1, 0, 0}, {0xF0, 0, 0, 0}};
  for (const auto& b : truncated) {
    TableReader r(b);
    EXPECT_THROW(r.ReadCompactInt(), TableReadError);
  }
  EXPECT_THROW(Bytes({1, 2, 3}).ReadFloat(), TableReadError);
  EXPECT_THROW(Bytes({0x05, 'a', 'b'}).ReadString(), TableReadError);
  EXPECT_THROW(Bytes({}).ReadByte(), TableReadError);
}

TEST(TableReader, StringsFloatsAndVectors) {
  // An empty string, "abc", a string with length -2, then three floats. Floats are stored low byte
  // first, unlike the compact integers: 00 00 80 3F is 1.
  auto r = Bytes({0x00, 0x03, 'a',  'b',  'c',  0xF0, 0xFF, 0xFF, 0xFF, 0xFE, 0x00,
                  0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40});
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadString(), "abc");
  EXPECT_EQ(r.ReadString(), "");  // a negative length is empty and takes only its own bytes
  EXPECT_EQ(r.Remaining(), 12);
  EXPECT_EQ(r.ReadVector3(), glm::vec3(1, 2, 3));
}

TEST(TableReader, ListCountsAreBoundedByTheBytesLeft) {
  // Count 10, then four one-byte integers: four elements, and the next field has nothing left.
  auto r = Bytes({0x0A, 1, 2, 3, 4});
  EXPECT_EQ(Codec<IntList>::Read(r), (IntList{1, 2, 3, 4}));
  EXPECT_THROW(r.ReadCompactInt(), TableReadError);

  auto huge = Bytes({0xEF, 0xFF, 0xFF, 0xFF, 0x00});
  // The head claims 268435455 elements but one byte is left. An element takes at least one byte,
  // so the count is cut to 1 before anything can be sized by it.
  EXPECT_EQ(huge.ReadCount(), 1);
  auto negative = Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF});
  // A negative element count throws, whereas a negative string length reads as empty.
  EXPECT_THROW(negative.ReadCount(), TableReadError);
}

TEST(Table, RecordCountAndTrailingBytes) {
  auto empty = Bytes({});
  EXPECT_THROW(Table<FaceData>{empty}, TableReadError);
  auto none = Bytes({0x00});
  EXPECT_TRUE(Table<FaceData>(none).DataList().empty());
  auto negative = Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF});
  // For the number of records a negative value means an empty table, not an error, but a missing
  // count does fail.
  EXPECT_TRUE(Table<FaceData>(negative).DataList().empty());
  // One face {id 1, name "a"}, then bytes that belong to no record.
  auto one = Bytes({0x01, 0x01, 0x01, 'a', 0xFF, 0xFF});
  Table<FaceData> t(one);
  ASSERT_EQ(t.DataList().size(), 1u);
  EXPECT_EQ(t[1].Name, "a");
  // Two faces, both with id 1 and an empty name.
  auto twice = Bytes({0x02, 0x01, 0x00, 0x01, 0x00});
  EXPECT_THROW(Table<FaceData>{twice}, DuplicateKey);
}

// Random and cut-short files must end in a read error, never a crash or a huge allocation.
TEST(TableReader, RandomAndTruncatedFilesFailCleanly) {
  // The fixed seed makes each run try the same bytes, so a failure can be repeated.
  std::mt19937 rng(7);
  auto attempt = [](std::vector<uint8_t> bytes) {
    auto readAll = [&]<class Row>() {
      // Every row type gets a fresh reader over its own copy, because a reader is used up by the
      // attempt before. Only the two expected exceptions are caught; any other ends the test as a
      // failure.
      TableReader r(bytes);
      try {
        Table<Row> t(r);
      } catch (const TableReadError&) {
      } catch (const DuplicateKey&) {
      }
    };
    ForEachTable(readAll);
    // The row type can't be deduced from the arguments, hence the explicit operator call.
    readAll.operator()<LevelData>();
    readAll.operator()<RelicLevelData>();
  };
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> bytes(rng() % 200);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    if (!bytes.empty() && i % 2) bytes[0] = 0xEF;  // claim a quarter of a billion records
    attempt(bytes);
  }
  TableWriter w;
  w.WriteCompactInt(2);
  for (int k = 0; k < 2; ++k) {
    LevelData row;
    // Different ids keep the two records from clashing, so the complete table would load and only
    // the cut can cause the error.
    row.Id = k;
    WriteRow(w, row);
  }
  auto whole = w.Take();
  // Stops before the full length, since each shorter prefix has to fail and the whole table
  // doesn't.
  for (size_t n = 0; n < whole.size(); ++n) {
    TableReader r(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)));
    EXPECT_THROW(Table<LevelData>{r}, TableReadError) << n;
  }
}

}  // namespace
}  // namespace kestrune::cfg
