/*
 * Pins down how a user id becomes a folder name, file paths and a preference key, how it is stored
 * inside the player message, and how broken text is repaired. Table rows pair an input with its
 * exact output, and paths are compared as values.
 */
#include "archive/archive_paths.h"

#include <gtest/gtest.h>

#include "archive/document.h"

namespace kestrune::archive {
namespace {

using namespace std::string_literals;

TEST(EncodeFolderId, KeepsOrdinaryIdsAndEscapesEveryOtherByte) {
  const struct {
    std::string id, folder;
  } cases[] = {
      {"6543aBcD-ef_09", "6543aBcD-ef_09"},
      {"", ""},
      {"../..", "%2E%2E%2F%2E%2E"},
      {"a/b\\c", "a%2Fb%5Cc"},
      {"a b%", "a%20b%25"},
      {std::string("x\0y", 3), "x%00y"},
      {"修", "%E4%BF%AE"},
  };
  // Escaping works on bytes, so 修 turns into three escapes. The percent sign is escaped too;
  // otherwise the id %2E and a lone dot would share a folder.
  for (const auto& c : cases) EXPECT_EQ(EncodeFolderId(c.id), c.folder) << c.id;
}

TEST(MakeArchivePaths, KeepsEveryFileInsideTheDataFolder) {
  const std::filesystem::path data = "/data/kestrune";
  for (const std::string id : {"noneid", "../../etc", "/abs", "..", "."}) {
    const ArchivePaths p = MakeArchivePaths(data, id);
    EXPECT_EQ(p.folder.parent_path(), data) << id;
    // rfind limited to position 0 is a prefix test.
    EXPECT_EQ(p.folder.filename().string().rfind("quorvale", 0), 0u) << id;
    for (const auto& file : {p.current, p.legacy, p.copy, p.recover}) {
      EXPECT_EQ(file.parent_path(), p.folder) << id;
    }
    // The key keeps the raw id, unlike the folder name.
    EXPECT_EQ(p.version_key, "AVersion" + id);
  }
  const ArchivePaths p = MakeArchivePaths(data, "noneid");
  EXPECT_EQ(p.folder, "/data/kestrune/quorvalenoneid");
  EXPECT_EQ(p.current, "/data/kestrune/quorvalenoneid/ArchivesBin.Txt");
  EXPECT_EQ(p.legacy, "/data/kestrune/quorvalenoneid/ArchivesBin6.Txt");
  EXPECT_EQ(p.copy, "/data/kestrune/quorvalenoneid/ArchivesBinCopy.Txt");
  EXPECT_EQ(p.recover, "/data/kestrune/quorvalenoneid/ArchivesBinRecover.Txt");
}

TEST(UserID, StoresOnePositiveValuePerByteAndReadsBack) {
  for (const std::string& id :
       {std::string("noneid"), std::string("修士-7"), std::string("\xff\x00\x01", 3)}) {
    GArch::ArchPlayer player;
    player.add_userid(12345);  // replaced, not appended to
    SetUserID(player, id);
    ASSERT_EQ(player.userid_size(), static_cast<int>(id.size()));
    // The third id contains a zero byte, so the stored number cannot be the plain byte value.
    for (const auto v : player.userid()) EXPECT_GT(v, 0);
    EXPECT_EQ(GetUserID(player), id);
  }
  EXPECT_EQ(GetUserID(GArch::ArchPlayer{}), "");
}

TEST(MakeValidUtf8, ReplacesOnlyBrokenBytes) {
  const std::string bad = "\xEF\xBF\xBD";
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"修士", "修士"},
      {"\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},  // outside the basic plane
      {"修士"s.substr(0, 4), "修" + bad},        // a name cut inside a character
      {"a\xFF"
       "b",
       "a" + bad + "b"},
      {"\xC0\xAF", bad + bad},            // overlong "/"
      {"\xED\xA0\x80", bad + bad + bad},  // a surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // The text is repaired in place and the result tells whether it changed. The cut name keeps 修
    // and turns the one leftover lead byte of 士 into one replacement.
    EXPECT_EQ(MakeValidUtf8(text), c.in != c.out);
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
}  // namespace kestrune::archive
