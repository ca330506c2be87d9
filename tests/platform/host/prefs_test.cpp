#include "platform/host/prefs.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/host/files.h"
#include "support/no_free_files.h"

namespace kestrune::host {
namespace {

std::filesystem::path TempFolder() {
  char pattern[] = "/tmp/kestrune-prefs-XXXXXX";
  return mkdtemp(pattern);
}

TEST(Prefs, SavesAndReloads) {
  auto file = TempFolder() / "sub" / "prefs.json";
  {
    Prefs prefs(file);
    prefs.Set(
        "AVersion"
        "noneid",
        "9");
    prefs.Set("QuorvalePrivacy", "PrivacyOK");
    prefs.Set("Statistics", R"({"1":[2,3]})");
    prefs.Set("gone", "x");
    prefs.Delete("gone");
    ASSERT_TRUE(prefs.Save());
  }
  Prefs again(file);
  EXPECT_EQ(again.GetOr("AVersionnoneid", ""), "9");
  EXPECT_EQ(again.Get("Statistics"), R"({"1":[2,3]})");
  EXPECT_EQ(again.Get("QuorvalePrivacy"), "PrivacyOK");
  EXPECT_FALSE(again.Has("gone"));
  EXPECT_EQ(again.GetOr("missing", "fallback"), "fallback");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Prefs, AFailedSaveKeepsTheOldFile) {
  auto file = TempFolder() / "prefs.json";
  Prefs prefs(file);
  prefs.Set("a", "old");
  ASSERT_TRUE(prefs.Save());
  auto before = ReadFile(file);
  // Without a free file descriptor the temporary file cannot be made, even by root.
  prefs.Set("a", "new");
  {
    testing_support::NoFreeFiles none;
    EXPECT_FALSE(prefs.Save());
  }
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(Prefs(file).Get("a"), "old");
}

TEST(Prefs, ACorruptFileStartsEmptyWithoutThrowing) {
  for (std::string bytes : {"{not json", "[1,2]", R"({"a": 3, "b": "kept"})"}) {
    auto file = TempFolder() / "prefs.json";
    std::ofstream(file) << bytes;
    Prefs prefs(file);
    EXPECT_FALSE(prefs.Has("a")) << bytes;
    prefs.Set("c", "d");
    EXPECT_TRUE(prefs.Save());
  }
}

TEST(Prefs, InMemoryStoreSavesNothing) {
  Prefs prefs;
  prefs.Set("a", "b");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.Get("a"), "b");
}

// One game per player folder: a second lock, in this process or another, is refused with a
// reason that says so, and the folder is free again once the first lets go or dies.
TEST(FolderLock, OneHolderAtATime) {
  const auto folder = TempFolder() / "player";
  std::string why;
  auto first = FolderLock::Take(folder, &why);
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(FolderLock::Take(folder, &why));
  EXPECT_TRUE(why.starts_with(kFolderInUse)) << why;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(FolderLock::Take(folder, nullptr) ? 1 : 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "another process took a held folder";
  first.reset();
  EXPECT_TRUE(FolderLock::Take(folder, &why)) << why;
}

// Preferences behind a named pipe start empty at once instead of waiting for a writer.
TEST(Prefs, APipeInPlaceOfTheFileIsNotWaitedOn) {
  const auto file = TempFolder() / "prefs.json";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(10);
    Prefs prefs(file);
    _exit(prefs.Has("a") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "reading the preferences hung";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kestrune::host
