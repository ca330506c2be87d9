// Loading a version-6 installation through the archive manager.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "../archive_fixture.h"
#include "archive/archives_mgr.h"
#include "legacy_fixture.h"

namespace kestrune::archive::testing {
namespace {

using google::protobuf::util::MessageDifferencer;
using legacy::testing::ExpectedUpgrade;
using legacy::testing::LegacyArchive;
using legacy::testing::LegacyOptions;

// Each test starts with version 6 recorded for user42. Where the tests check the record
// afterwards, a successful load has moved it to 9 and a failed one has left it at 6.
class LegacyLoadTest : public ArchiveTest {
 protected:
  LegacyLoadTest() { prefs_.Set("AVersionuser42", "6"); }
};

TEST_F(LegacyLoadTest, UpgradesSavesAndKeepsTheOldFile) {
  const std::string old = LegacyArchive();
  WriteBytes(Paths().current, old);
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  ASSERT_NE(mgr.Data(), nullptr);
  EXPECT_TRUE(MessageDifferencer::Equals(*mgr.Data(), ExpectedUpgrade("user42")));
  EXPECT_EQ(ReadBytes(Paths().legacy), old);
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "9");

  // The next start reads the saved current archive.
  ArchivesMgr next = MakeMgr();
  ASSERT_TRUE(next.LoadGameData());
  EXPECT_TRUE(MessageDifferencer::Equals(*next.Data(), ExpectedUpgrade("user42")));
}

TEST_F(LegacyLoadTest, DamagedArchiveFallsBackToTheCopy) {
  // Any cut drops the end record that closes the stream, so these 700 bytes are refused by the
  // reader.
  const std::string damaged = LegacyArchive().substr(0, 700);
  WriteBytes(Paths().current, damaged);
  // The copy holds 3 where the damaged archive was built with the default 15, so the two can be
  // told apart.
  const LegacyOptions older{.sign_in_achievement = 3};
  WriteBytes(Paths().copy, LegacyArchive(older));
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  EXPECT_TRUE(MessageDifferencer::Equals(*mgr.Data(), ExpectedUpgrade("user42", older)));
  // What is kept is the damaged current file, not the copy that was loaded in its place.
  EXPECT_EQ(ReadBytes(Paths().legacy), damaged);
  EXPECT_TRUE(Logged("cannot be upgraded"));
}

TEST_F(LegacyLoadTest, DamagedArchiveWithoutCopyIsLeftAlone) {
  const std::string damaged = LegacyArchive().substr(0, 700);
  WriteBytes(Paths().current, damaged);
  ArchivesMgr mgr = MakeMgr();
  const LoadResult result = mgr.LoadGameData();
  EXPECT_FALSE(result);
  EXPECT_EQ(mgr.Data(), nullptr);
  // A failed load leaves no document to save, so a pause must not write: the damaged file and the
  // version record have to stay as they were.
  mgr.OnApplicationPause();
  EXPECT_EQ(ReadBytes(Paths().current), damaged);
  EXPECT_EQ(ReadBytes(Paths().legacy), damaged);
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "6");
}

// Version 6 is recorded but the test writes no archive, so the load itself starts a document at
// level 101, saves it and has no old file to keep.
TEST_F(LegacyLoadTest, NoArchiveStartsANewGame) {
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  EXPECT_EQ(mgr.Data()->mplayer().curlevelid(), 101);
  EXPECT_TRUE(std::filesystem::exists(Paths().current));
  EXPECT_FALSE(std::filesystem::exists(Paths().legacy));
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "9");
}

TEST_F(LegacyLoadTest, NothingIsUpgradedWhenTheOldFileCannotBeKept) {
  const std::string old = LegacyArchive();
  WriteBytes(Paths().current, old);
  // Both archives are intact, so the folder at the kept file's path is what makes this load fail.
  WriteBytes(Paths().copy, old);
  std::filesystem::create_directories(Paths().legacy);  // a folder where the kept file belongs
  ArchivesMgr mgr = MakeMgr();
  EXPECT_FALSE(mgr.LoadGameData());
  EXPECT_EQ(mgr.Data(), nullptr);
  EXPECT_EQ(ReadBytes(Paths().current), old);
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "6");
}

// A save that landed while the version record stayed behind: the archive is already current,
// and neither it nor the kept old file may be replaced by the older copy.
TEST_F(LegacyLoadTest, AnArchiveAlreadyUpgradedIsKept) {
  const std::string old = LegacyArchive();
  {
    WriteBytes(Paths().current, old);
    ArchivesMgr mgr = MakeMgr();
    ASSERT_TRUE(mgr.LoadGameData());
    // Level 777 marks the upgraded document, as the old bytes written to the copy below do not
    // carry this change.
    mgr.Data()->mutable_mplayer()->set_curlevelid(777);
    mgr.SaveGameData();
  }
  WriteBytes(Paths().copy, old);
  prefs_.Set("AVersionuser42", "6");
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  EXPECT_EQ(mgr.Data()->mplayer().curlevelid(), 777);
  EXPECT_EQ(ReadBytes(Paths().legacy), old);
  EXPECT_TRUE(Logged("already in the current format"));
}

}  // namespace
}  // namespace kestrune::archive::testing
