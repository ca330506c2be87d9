/*
 * Checks where packed data is looked for and that a chosen user folder is made. The environment
 * variable under test belongs to the whole process, so a guard object puts it back.
 */
#include "platform/host/paths.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace kestrune::host {
namespace {

// Restores KESTRUNE_DATA after the test.
class DataEnv {
 public:
  DataEnv() {
    if (const char* v = std::getenv("KESTRUNE_DATA")) saved_ = v;
  }
  ~DataEnv() {
    // An empty saved value means there is nothing to put back, so the variable is removed.
    if (saved_.empty())
      unsetenv("KESTRUNE_DATA");
    else
      setenv("KESTRUNE_DATA", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

TEST(Paths, PackedDataComesFromTheEnvironmentOrBesideTheProgram) {
  DataEnv keep;
  char pattern[] = "/tmp/kestrune-paths-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern);
  setenv("KESTRUNE_DATA", folder.c_str(), 1);
  EXPECT_EQ(FindPackedData(), folder);

  std::string why;
  // A folder named by the variable but absent is an error that mentions the path, not a reason to
  // look beside the program.
  setenv("KESTRUNE_DATA", (folder / "missing").c_str(), 1);
  EXPECT_TRUE(FindPackedData(&why).empty());
  EXPECT_NE(why.find("missing"), std::string::npos);

  // The tests live in build/tests, the packed data in build/data.
  unsetenv("KESTRUNE_DATA");
  auto found = FindPackedData(&why);
  EXPECT_EQ(found, ExecutableFolder().parent_path() / "data") << why;
}

TEST(Paths, ChosenUserFolderIsCreated) {
  char pattern[] = "/tmp/kestrune-paths-XXXXXX";
  // Neither "a" nor "b" exists yet, so the parent has to be created as well.
  auto chosen = std::filesystem::path(mkdtemp(pattern)) / "a" / "b";
  EXPECT_EQ(UserDataFolder(chosen), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

}  // namespace
}  // namespace kestrune::host
