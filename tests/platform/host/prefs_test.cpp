#include "platform/host/prefs.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/host/files.h"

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
  // A folder where the temporary file would go makes the write fail, even for root.
  std::filesystem::create_directory(file.string() + ".tmp");
  prefs.Set("a", "new");
  EXPECT_FALSE(prefs.Save());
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

}  // namespace
}  // namespace kestrune::host
