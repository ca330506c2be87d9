/*
 * Checks the bit masks that link weapon labels to sigils, then the folder helpers on real files.
 * The mask tests need no set-up, while the folder tests share a fixture that lays out src/x and
 * src/b/y under a temporary root and deletes it after each test. Bad enumeration values are
 * reported by exceptions, but a missing folder by a false result.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/utils/folder_utils.h"
#include "core/utils/mark_trigger_util.h"

namespace kestrune {
namespace {

TEST(Sigils, LabelsDecideWhatAWeaponCanTrigger) {
  using namespace MarkTriggerUtil;
  struct Case {
    std::vector<int32_t> labels;
    eSigilByte sigils;
  };
  // The sigils of all labels are joined with OR, so label order does not matter. Label 0 and an
  // empty list add no bits.
  const Case cases[] = {
      {{3, 7}, 1 | 8},  // single and beam: blade, ignite
      {{8}, 16},       {{}, 0}, {{1, 4}, 1 | 2}, {{6}, 4}, {{9, 5, 2}, 4 | 2 | 8}, {{0}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSigilsByLabels(c.labels), c.sigils);
  EXPECT_EQ(ToLabelByte(eTurretLabel::Sustained), 256);
  EXPECT_EQ(ToLabelByte(eTurretLabel::None), 0);
  // Sigil n takes bit n - 1, so 5 gives 1 << 4 = 16.
  EXPECT_EQ(ToSigilByte(5), 16);
  // Only bits present in both masks remain: 9 & 24 = 8.
  EXPECT_EQ(GetTriggeredSigilsFast(1 | 8, 8 | 16), 8);
  EXPECT_TRUE(HasSigil(9, 8));
  EXPECT_FALSE(HasSigil(9, 2));
}

TEST(Sigils, ValuesOutsideTheEnumerationsAreRejected) {
  using namespace MarkTriggerUtil;
  try {
    ToLabelByte(static_cast<eTurretLabel>(10));
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("非法的武器标签"), std::string::npos);
  }
  try {
    ToSigilByte(6);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("非法的印记"), std::string::npos);
  }
  // The valid first entry shows that later entries are checked as well.
  const std::vector<int32_t> bad{1, -1};
  EXPECT_THROW(GetSigilsByLabels(bad), std::out_of_range);
}

struct Folders : testing::Test {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("kestrune-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(reinterpret_cast<uintptr_t>(this)));
  void SetUp() override {
    Write("src/x", "x");
    Write("src/b/y", "y");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Creates the parent folders first, since a stream cannot. The temporary stream closes at the
  // end of its statement, so the text is on file before a copy starts.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(root / rel);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Folders, CopyKeepsOrFlattensTheTree) {
  // An older file already stands in the target: the copy has to overwrite it and merge into the
  // existing folder.
  Write("tree/x", "old");
  EXPECT_TRUE(FolderUtils::CopyFolder(root / "src", root / "tree"));
  EXPECT_EQ(Read("tree/x"), "x");
  EXPECT_EQ(Read("tree/b/y"), "y");
  // With true, files from subfolders land directly in the target, so b/y becomes flat/y. With
  // false, subfolders are skipped.
  EXPECT_TRUE(FolderUtils::CopyFiles(root / "src", root / "flat", true));
  EXPECT_EQ(Read("flat/x"), "x");
  EXPECT_EQ(Read("flat/y"), "y");
  EXPECT_TRUE(FolderUtils::CopyFiles(root / "src", root / "top", false));
  EXPECT_FALSE(std::filesystem::exists(root / "top/y"));
  EXPECT_FALSE(FolderUtils::CopyFolder(root / "missing", root / "t"));
}

TEST_F(Folders, ClearKeepsTheFolder) {
  EXPECT_TRUE(FolderUtils::ClearFolder(root / "src"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "src"));
  EXPECT_TRUE(std::filesystem::is_empty(root / "src"));
  EXPECT_FALSE(FolderUtils::ClearFolder(root / "missing"));
}

}  // namespace
}  // namespace kestrune
