/*
 * Drives the archive manager against real files in the scratch folder: tests plant an archive,
 * copy or recovery file and a version preference, load, and then compare the document in memory
 * with the bytes on disk. Distinct level numbers mark which file a document came from. The tests
 * fix the order of fallback, keep loading apart from writing, and require that a failed load
 * leaves the manager empty so that later saves do nothing.
 */
#include "archive/archives_mgr.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <set>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "archive/document.h"
#include "archive/new_game.h"
#include "archive_fixture.h"

namespace kestrune::archive::testing {
namespace {

using google::protobuf::util::MessageDifferencer;

// A saved game that differs from a new one, so a test can tell which file was loaded.
GArch::ArchivesData Marked(int level) {
  // A new game starts at level 101, so any other level works as a marker.
  GArch::ArchivesData d = NewGame("user42");
  d.mutable_mplayer()->set_curlevelid(level);
  return d;
}

// The level of the document in a file; 0 when there is none.
int LevelIn(const std::filesystem::path& path) {
  GArch::ArchivesData doc;
  // A missing file reads as an empty string, which protobuf parses as a message with nothing set,
  // so 0 then comes from the unset level.
  return doc.ParseFromString(ReadBytes(path)) ? doc.mplayer().curlevelid() : 0;
}

using ArchivesMgrTest = ArchiveTest;

TEST_F(ArchivesMgrTest, FirstStartCreatesAndSavesANewGame) {
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  ASSERT_NE(mgr.Data(), nullptr);
  GArch::ArchivesData saved;
  ASSERT_TRUE(saved.ParseFromString(ReadBytes(Paths().current)));
  EXPECT_TRUE(MessageDifferencer::Equals(saved, *mgr.Data()));
  EXPECT_EQ(GetUserID(saved.mplayer()), "user42");
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "9");
  EXPECT_FALSE(std::filesystem::exists(Paths().copy));
}

TEST_F(ArchivesMgrTest, SavesFollowTheLoggedInUser) {
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  // MakeMgr hands the manager a lambda that reads object_id_ when called, so changing the member
  // acts as a new login on the same manager.
  object_id_ = "../other";
  mgr.SaveGameData();
  EXPECT_TRUE(std::filesystem::exists(data_dir_ / "quorvale%2E%2E%2Fother" / "ArchivesBin.Txt"));
  EXPECT_FALSE(std::filesystem::exists(data_dir_.parent_path() / "other"));
  EXPECT_EQ(prefs_.Get("AVersion../other"), "9");
}

TEST_F(ArchivesMgrTest, NothingIsSavedBeforeALoad) {
  ArchivesMgr mgr = MakeMgr();
  mgr.SaveGameData();
  mgr.OnApplicationPause();
  mgr.SaveGameDataCopy();
  mgr.SaveGameDataRecover();
  // With no document held, the save calls must not even create the folder.
  EXPECT_FALSE(std::filesystem::exists(Paths().folder));
  EXPECT_FALSE(prefs_.Has("AVersionuser42"));
}

TEST_F(ArchivesMgrTest, VeryOldVersionStartsOverWithPerfectKeys) {
  GArch::ArchivesData old = Marked(305);
  old.mutable_mversion()->set_versionnum(5);
  WriteBytes(Paths().current, Encode(old));
  prefs_.Set("AVersionuser42", "5");
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  GArch::ArchivesData saved;
  ASSERT_TRUE(saved.ParseFromString(ReadBytes(Paths().current)));
  EXPECT_EQ(saved.mplayer().curlevelid(), 101);
  EXPECT_EQ(saved.mbag().basicres().mperfectkey(), 100);
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "9");
}

TEST_F(ArchivesMgrTest, CopyAndRecoveryFilesHoldTheDocument) {
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  mgr.Data()->mutable_mplayer()->set_curlevelid(202);
  // Each save runs at a different level, so the three files end up at 202, 203 and 204 and a
  // mix-up of paths would show.
  mgr.SaveGameDataCopy();
  mgr.Data()->mutable_mplayer()->set_curlevelid(203);
  mgr.SaveGameDataRecover();
  mgr.Data()->mutable_mplayer()->set_curlevelid(204);
  mgr.SaveGameData();

  ArchivesMgr other = MakeMgr();
  ASSERT_TRUE(other.LoadGameRecover());
  EXPECT_EQ(other.Data()->mplayer().curlevelid(), 203);
  ASSERT_TRUE(other.LoadGameData());
  EXPECT_EQ(other.Data()->mplayer().curlevelid(), 204);
  GArch::ArchivesData copy;
  ASSERT_TRUE(copy.ParseFromString(ReadBytes(Paths().copy)));
  EXPECT_EQ(copy.mplayer().curlevelid(), 202);
}

// Whatever the current archive holds, loading ends in the archive itself, the copy, or a
// clear failure that holds nothing and so saves nothing.
TEST_F(ArchivesMgrTest, UnreadableArchiveFallsBackToTheCopy) {
  const std::string good = Encode(Marked(404));
  GArch::ArchivesData incomplete = Marked(405);
  // The bytes still parse as protobuf, but a section is gone, so parsing alone is not enough to
  // accept a file.
  incomplete.clear_mtask();
  const struct {
    const char* name;
    std::string current;
  } cases[] = {
      {"garbage", "\xff\xff\xff\xff not an archive"},
      {"empty file", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"lacks a section", Encode(incomplete)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Paths().current, c.current);
    // Drop the copy the previous case wrote, or the load meant to fail would find it.
    std::filesystem::remove(Paths().copy);
    ArchivesMgr mgr = MakeMgr();
    const LoadResult failed = mgr.LoadGameData();
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(mgr.Data(), nullptr);
    // Quitting with nothing held has to leave the damaged bytes as they are, since a save would
    // overwrite them.
    mgr.OnApplicationQuit();
    EXPECT_EQ(ReadBytes(Paths().current), c.current) << "a rejected load must save nothing";

    WriteBytes(Paths().copy, Encode(Marked(303)));
    ASSERT_TRUE(mgr.LoadGameData());
    EXPECT_EQ(mgr.Data()->mplayer().curlevelid(), 303);
    EXPECT_EQ(ReadBytes(Paths().current), c.current) << "loading writes nothing";
  }
}

// A lost or unreadable archive is not a new player: the copy, then the recovery file, holds
// the progress, and a load writes nothing over either.
TEST_F(ArchivesMgrTest, LostArchiveLoadsTheNewestReadableBackup) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> current;  // what stands at the archive's place
    bool copy, recover;
    int expected;  // the level of the document loaded
  } cases[] = {
      {"missing, copy", [](const std::filesystem::path&) {}, true, true, 303},
      {"missing, recovery only", [](const std::filesystem::path&) {}, false, true, 202},
      {"dangling link, copy",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.string() + ".gone", p); }, true,
       false, 303},
      {"garbage, recovery only", [](const std::filesystem::path& p) { WriteBytes(p, "\x01\x02garbage"); },
       false, true, 202},
      {"zero bytes, copy and recovery", [](const std::filesystem::path& p) { WriteBytes(p, ""); }, true, true,
       303},
      {"a folder, copy", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, true,
       false, 303},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases leave a link, a folder or plain files behind, so each one starts from an empty folder.
    std::filesystem::remove_all(Paths().folder);
    std::filesystem::create_directories(Paths().folder);
    c.current(Paths().current);
    if (c.copy) WriteBytes(Paths().copy, Encode(Marked(303)));
    if (c.recover) WriteBytes(Paths().recover, Encode(Marked(202)));
    ArchivesMgr mgr = MakeMgr();
    ASSERT_TRUE(mgr.LoadGameData());
    // When both backups exist the copy wins: 303 is expected, not the recovery file's 202.
    EXPECT_EQ(mgr.Data()->mplayer().curlevelid(), c.expected);
    if (c.copy) {
      EXPECT_EQ(LevelIn(Paths().copy), 303);
    }
    if (c.recover) {
      EXPECT_EQ(LevelIn(Paths().recover), 202);
    }
    // Whatever stood at the archive's place, the next save lands there.
    mgr.SaveGameData();
    // Even where a folder or a dangling link stood, the path must now read back as the loaded
    // document.
    EXPECT_EQ(LevelIn(Paths().current), c.expected);
  }
}

// A named pipe (or any other non-file) at the archive's place is refused at once, never waited on.
TEST_F(ArchivesMgrTest, APipeInPlaceOfTheArchiveDoesNotHangTheLoad) {
  std::filesystem::create_directories(Paths().folder);
  ASSERT_EQ(mkfifo(Paths().current.c_str(), 0600), 0);
  WriteBytes(Paths().copy, Encode(Marked(303)));
  // The load runs in a child process, so a blocking open would stall the child and not the test
  // run.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGALRM ends a child stuck for ten seconds, and WIFEXITED is then false in the parent.
    alarm(10);
    ArchivesMgr mgr = MakeMgr();
    const bool ok = mgr.LoadGameData() && mgr.Data()->mplayer().curlevelid() == 303;
    // _exit skips destructors, so the child does not delete the scratch folder the parent still
    // uses.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the load hung on the pipe";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A new game set aside what it replaces, so a good copy or recovery file is never lost to it.
TEST_F(ArchivesMgrTest, ANewGameKeepsTheProgressItReplaces) {
  WriteBytes(Paths().current, Encode(Marked(404)));
  WriteBytes(Paths().copy, Encode(Marked(303)));
  WriteBytes(Paths().recover, Encode(Marked(202)));
  ArchivesMgr mgr = MakeMgr();
  mgr.NewGameData();
  mgr.SaveGameDataCopy();
  mgr.SaveGameDataRecover();
  std::set<int> kept;
  for (const auto& e : std::filesystem::directory_iterator(Paths().folder)) {
    kept.insert(LevelIn(e.path()));
  }
  // Levels are compared, not file names, so the names of the set-aside files stay free. Several
  // files hold the new game, and the set folds them into one 101.
  EXPECT_EQ(kept, (std::set<int>{101, 202, 303, 404}));
}

// The version record is one small preference; when it says less than the archive itself, or
// nothing readable, the archive's own version decides and no progress is wiped.
TEST_F(ArchivesMgrTest, TheArchivesOwnVersionOverridesALowerRecord) {
  for (const char* record : {"1", "5", "0", "-3", "nine"}) {
    SCOPED_TRACE(record);
    WriteBytes(Paths().current, Encode(Marked(606)));
    prefs_.Set("AVersionuser42", record);
    ArchivesMgr mgr = MakeMgr();
    ASSERT_TRUE(mgr.LoadGameData());
    EXPECT_EQ(mgr.Data()->mplayer().curlevelid(), 606);
    // The key count must match the planted archive's, so the load neither starts over nor hands
    // out extra keys.
    EXPECT_EQ(mgr.Data()->mbag().basicres().mperfectkey(), Marked(606).mbag().basicres().mperfectkey());
    EXPECT_EQ(LevelIn(Paths().current), 606);
  }
}

TEST_F(ArchivesMgrTest, RandomAndTruncatedFilesNeverCrashALoad) {
  GArch::ArchivesData big = Marked(707);
  // Fifty-nine level entries make the archive longer, which gives more cut points and more bytes
  // to damage.
  for (int level = 101; level < 160; ++level) {
    (*big.mutable_mplayer()->mutable_levelinfos())[level].set_value(level * 0.5f);
  }
  const std::string good = Encode(big);
  std::mt19937 rng(5);
  std::vector<std::string> files;
  // Cuts at every seventh length: 0, 7, 14 and so on, the first being an empty file.
  for (std::size_t n = 0; n < good.size(); n += 7) files.push_back(good.substr(0, n));
  for (int i = 0; i < 200; ++i) {
    std::string bytes = i % 2 ? good : std::string(rng() % 600, '\0');
    // Odd rounds damage a good archive, even rounds a run of up to 599 zero bytes. Round 7
    // overwrites 1 + 7 % 5 = 3 bytes of a good one, though positions may repeat.
    for (int k = 0; k < 1 + i % 5; ++k) {
      // An empty string would make the modulus zero.
      if (!bytes.empty()) bytes[rng() % bytes.size()] = static_cast<char>(rng());
    }
    files.push_back(bytes);
  }
  WriteBytes(Paths().copy, Encode(Marked(303)));
  for (const std::string& bytes : files) {
    WriteBytes(Paths().current, bytes);
    // The recovery file gets the same bytes, while the copy stays good, so the first load always
    // has something to fall back on.
    WriteBytes(Paths().recover, bytes);
    ArchivesMgr mgr = MakeMgr();
    ASSERT_TRUE(mgr.LoadGameData());
    ASSERT_TRUE(IsComplete(*mgr.Data()));
    // The recovery path either restores a complete document or holds nothing.
    const bool recovered = mgr.LoadGameRecover();
    EXPECT_EQ(recovered, mgr.Data() != nullptr);
    if (recovered) {
      EXPECT_TRUE(IsComplete(*mgr.Data()));
    }
  }
}

TEST_F(ArchivesMgrTest, RecoveryFailsWithoutAUsableFile) {
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  // There is no recovery file yet, and the failure discards the game loaded a moment ago.
  EXPECT_FALSE(mgr.LoadGameRecover());
  EXPECT_EQ(mgr.Data(), nullptr);

  GArch::ArchivesData incomplete = Marked(505);
  incomplete.clear_mbag();
  WriteBytes(Paths().recover, Encode(incomplete));
  const std::string current = ReadBytes(Paths().current);
  EXPECT_FALSE(mgr.LoadGameRecover());
  EXPECT_EQ(mgr.Data(), nullptr);
  mgr.OnApplicationPause();
  EXPECT_EQ(ReadBytes(Paths().current), current);
}

TEST_F(ArchivesMgrTest, VersionRecordDecidesTheLoad) {
  const std::string stored = Encode(Marked(606));
  const struct {
    const char* version;
    bool ok;
  } cases[] = {{"10", true}, {"9", true}, {"6", true}, {"nine", true}, {"9 ", true}, {"", true}};
  // No record in the table stops the load: a higher number, the current 9, a lower 6, a word, a
  // trailing space and an empty text all give level 606.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    WriteBytes(Paths().current, stored);
    prefs_.Set("AVersionuser42", c.version);
    ArchivesMgr mgr = MakeMgr();
    EXPECT_EQ(static_cast<bool>(mgr.LoadGameData()), c.ok);
    EXPECT_EQ(mgr.Data() != nullptr, c.ok);
    if (c.ok) {
      EXPECT_EQ(mgr.Data()->mplayer().curlevelid(), 606);
    }
    EXPECT_EQ(ReadBytes(Paths().current), stored);
  }
}

TEST_F(ArchivesMgrTest, OldArchiveIsUpgradedAndSavedAsCurrent) {
  GArch::ArchivesData old = Marked(808);
  old.mutable_mversion()->set_versionnum(7);
  old.mutable_mbag()->mutable_basicres()->set_mcloudnum(3);
  (*old.mutable_mplayer()->mutable_levelinfos())[1105].set_starnum(2);
  WriteBytes(Paths().current, Encode(old));
  prefs_.Set("AVersionuser42", "7");

  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  EXPECT_EQ(mgr.Data()->mbag().basicres().mcloudnum(), 10);
  EXPECT_EQ(mgr.Data()->mhangup().addrelic(), 1);
  EXPECT_EQ(ReadBytes(Paths().current), Encode(old)) << "upgrades change memory only";
  // The preference moves to 9 with the save, not with the load, so it keeps describing the file on
  // disk.
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "7");

  mgr.SaveGameData();
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "9");
  ArchivesMgr again = MakeMgr();
  ASSERT_TRUE(again.LoadGameData());
  // The value is still 1 after a second load, so the upgrade is not applied again to a saved
  // archive.
  EXPECT_EQ(again.Data()->mhangup().addrelic(), 1);
}

TEST_F(ArchivesMgrTest, BrokenTextInTheNameStillSavesAReadableArchive) {
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  // Four bytes are 修 and the first byte of 士, which is invalid UTF-8; the save must replace the
  // stray byte so that the file parses again.
  mgr.Data()->mutable_mplayer()->set_name(std::string("修士").substr(0, 4));
  mgr.Data()->mutable_mplayer()->set_curlevelid(111);
  mgr.SaveGameData();
  ArchivesMgr again = MakeMgr();
  ASSERT_TRUE(again.LoadGameData());
  EXPECT_EQ(again.Data()->mplayer().curlevelid(), 111);
  EXPECT_EQ(again.Data()->mplayer().name(), "修\xEF\xBF\xBD");
}

TEST_F(ArchivesMgrTest, UnknownFieldsSurviveALoadAndASave) {
  GArch::ArchivesData doc = Marked(909);
  auto add_unknown = [](google::protobuf::Message& m, int number, std::uint64_t value) {
    m.GetReflection()->MutableUnknownFields(&m)->AddVarint(number, value);
  };
  // One unknown field at each kind of place: the root, a section, a map value and a list element.
  add_unknown(doc, 99, 7);
  add_unknown(*doc.mutable_mplayer(), 40, 8);
  add_unknown((*doc.mutable_mbag()->mutable_dicturret())[101], 30, 9);
  add_unknown(*doc.mutable_mclub()->mutable_items(3), 20, 10);
  WriteBytes(Paths().current, Encode(doc));

  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  mgr.Data()->mutable_mplayer()->set_name("changed");
  mgr.SaveGameData();

  GArch::ArchivesData back;
  ASSERT_TRUE(back.ParseFromString(ReadBytes(Paths().current)));
  auto unknown = [](const google::protobuf::Message& m) -> std::uint64_t {
    const auto& set = m.GetReflection()->GetUnknownFields(m);
    // 0 stands for a field that was lost or doubled; the planted values run from 7 to 10, so it
    // cannot be mistaken for one.
    return set.field_count() == 1 ? set.field(0).varint() : 0;
  };
  EXPECT_EQ(back.mplayer().name(), "changed");
  EXPECT_EQ(unknown(back), 7u);
  EXPECT_EQ(unknown(back.mplayer()), 8u);
  EXPECT_EQ(unknown(back.mbag().dicturret().at(101)), 9u);
  EXPECT_EQ(unknown(back.mclub().items(3)), 10u);
}

}  // namespace
}  // namespace kestrune::archive::testing
