// Saving must never cost the player the progress already on disk: not when the disk is
// full, the folder is unusable, or the process dies halfway through a write.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "archive/atomic_file.h"
#include "archive/document.h"
#include "archive/new_game.h"
#include "archive_fixture.h"
#include "support/no_free_files.h"

namespace kestrune::archive::testing {
namespace {

namespace fs = std::filesystem;
using SaveSafetyTest = ArchiveTest;

// While it lives, no file of this process grows past `bytes`: writes beyond fail as on a
// full disk.
class FullDisk {
 public:
  explicit FullDisk(std::size_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit old_{};
};

// Temporary files of interrupted or failed writes left in `folder`.
int TemporaryFiles(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    n += e.path().filename().string().find(".tmp") != std::string::npos;
  return n;
}

// Loads a saved game and changes it, so that a later save has something new to write.
struct Saved {
  Saved(ArchivesMgr loaded, const fs::path& current) : mgr(std::move(loaded)) {
    EXPECT_TRUE(mgr.LoadGameData());
    old_bytes = ReadBytes(current);
    mgr.Data()->mutable_mplayer()->set_curlevelid(999);
    // Padding makes the new file longer than any limit a test sets below.
    for (int i = 0; i < 2000; ++i) {
      (*mgr.Data()->mutable_mplayer()->mutable_levelinfos())[i].set_value(1.5f);
    }
  }
  ArchivesMgr mgr;
  std::string old_bytes;
};

TEST_F(SaveSafetyTest, FailedWriteKeepsTheOldFileAndTheVersionRecord) {
  prefs_.Set("AVersionuser42", "8");
  WriteBytes(Paths().current, Encode(NewGame("user42")));
  Saved s(MakeMgr(), Paths().current);

  // The temporary file cannot be made: the process has no file descriptor left.
  {
    testing_support::NoFreeFiles none;
    s.mgr.SaveGameData();
  }
  EXPECT_EQ(ReadBytes(Paths().current), s.old_bytes);
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "8") << "an old file must keep its old label";
  EXPECT_TRUE(Logged("cannot create")) << ::testing::PrintToString(logs_);

  // The disk fills up halfway through the write.
  const std::size_t limit = s.old_bytes.size() + 100;
  ASSERT_GT(Encode(*s.mgr.Data()).size(), limit);
  {
    FullDisk full(limit);
    s.mgr.SaveGameData();
    s.mgr.SaveGameDataCopy();
  }
  EXPECT_EQ(ReadBytes(Paths().current), s.old_bytes);
  EXPECT_FALSE(fs::exists(Paths().copy)) << "a half-written copy must not appear";
  EXPECT_EQ(TemporaryFiles(Paths().folder), 0);
  EXPECT_TRUE(Logged("File too large"));
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "8");

  // With room again the same document saves.
  s.mgr.SaveGameData();
  ArchivesMgr again = MakeMgr();
  ASSERT_TRUE(again.LoadGameData());
  EXPECT_EQ(again.Data()->mplayer().curlevelid(), 999);
  EXPECT_EQ(prefs_.Get("AVersionuser42"), "9");
}

// A full disk is told once when saving starts failing and once when it works again; the
// retries between write the progress as soon as there is room.
TEST_F(SaveSafetyTest, AFullDiskIsToldAndRetriedUntilSavingWorksAgain) {
  Saved s(MakeMgr(), Paths().current);
  std::vector<bool> told;
  s.mgr.SetSaveStateListener([&told](bool saving) { told.push_back(saving); });
  const std::size_t limit = s.old_bytes.size() + 100;
  {
    FullDisk full(limit);
    s.mgr.SaveGameData();
    s.mgr.SaveGameData();
    s.mgr.RetryFailedSave();
    EXPECT_TRUE(s.mgr.SaveFailing());
  }
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_EQ(ReadBytes(Paths().current), s.old_bytes);

  s.mgr.RetryFailedSave();
  EXPECT_FALSE(s.mgr.SaveFailing());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  GArch::ArchivesData on_disk;
  ASSERT_TRUE(on_disk.ParseFromString(ReadBytes(Paths().current)));
  EXPECT_EQ(on_disk.mplayer().curlevelid(), 999);
  s.mgr.RetryFailedSave();
  s.mgr.SaveGameData();
  EXPECT_EQ(told.size(), 2u) << "saving as usual tells nothing";
}

TEST_F(SaveSafetyTest, UnusableFolderIsLoggedNotFatal) {
  // The data folder is a plain file, so the archive folder cannot be made inside it. That
  // is not the same as having no archive, so loading does not start a new game.
  const fs::path blocked = data_dir_ / "blocked";
  WriteBytes(blocked, "x");
  ArchivesMgr mgr(blocked, prefs_, [] { return std::string("u"); });
  EXPECT_FALSE(mgr.LoadGameData());
  EXPECT_EQ(mgr.Data(), nullptr);

  // A new game can still be played; its saves fail and say why.
  mgr.NewGameData();
  ASSERT_NE(mgr.Data(), nullptr);
  EXPECT_TRUE(Logged("Not a directory")) << ::testing::PrintToString(logs_);
  EXPECT_FALSE(prefs_.Has("AVersionu"));
  EXPECT_EQ(ReadBytes(blocked), "x");
}

// A child saves a growing document in a loop and is killed at random moments; after each
// kill the archive must be one complete document, never older than the last one seen.
TEST_F(SaveSafetyTest, KilledWhileSavingLeavesTheOldOrTheNewArchive) {
  {
    ArchivesMgr first = MakeMgr();
    ASSERT_TRUE(first.LoadGameData());
  }
  std::mt19937 rng(20261228);
  std::int32_t last_seen = 0;
  int advanced = 0;
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Never outlive the test, whatever becomes of it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() == 1) _exit(5);
      close(ready[0]);
      host::Prefs prefs;
      ArchivesMgr mgr(data_dir_, prefs, [] { return std::string("user42"); });
      if (!mgr.LoadGameData()) _exit(3);
      auto& levels = *mgr.Data()->mutable_mplayer()->mutable_levelinfos();
      for (int i = 0; i < 5000; ++i) levels[i].set_value(static_cast<float>(i));
      if (write(ready[1], "r", 1) != 1) _exit(4);
      for (;;) {
        auto& p = *mgr.Data()->mutable_mplayer();
        p.set_curinfiniteid(p.curinfiniteid() + 1);
        mgr.SaveGameData();
      }
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!started) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(started) << "the saving child did not start";
    // The kill lands before, during or between saves, at a different point each round.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

    GArch::ArchivesData on_disk;
    ASSERT_TRUE(on_disk.ParseFromString(ReadBytes(Paths().current))) << "round " << round;
    ASSERT_TRUE(IsComplete(on_disk)) << "round " << round;
    EXPECT_GE(on_disk.mplayer().curinfiniteid(), last_seen);
    if (on_disk.mplayer().curinfiniteid() > last_seen) ++advanced;
    last_seen = on_disk.mplayer().curinfiniteid();
  }
  EXPECT_GE(advanced, 5) << "the child should have finished saves in many rounds";
}

// Two processes saving into one folder at once (the folder lock keeps two games apart; this
// is what it guards against): each write has a temporary file of its own, so a reader always
// finds one writer's whole document.
TEST_F(SaveSafetyTest, TwoWritersAtOnceNeverTearTheArchive) {
  {
    ArchivesMgr first = MakeMgr();
    ASSERT_TRUE(first.LoadGameData());
  }
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      host::Prefs prefs;
      ArchivesMgr mgr(data_dir_, prefs, [] { return std::string("user42"); });
      if (!mgr.LoadGameData()) _exit(3);
      // Documents of different sizes, so that a mix of the two is never whole by chance.
      auto& levels = *mgr.Data()->mutable_mplayer()->mutable_levelinfos();
      for (int i = 0; i < 500 + 3000 * w; ++i) levels[i].set_value(static_cast<float>(w));
      for (int i = 0; i < 300; ++i) mgr.SaveGameData();
      _exit(0);
    }
    writers.push_back(child);
  }
  int torn = 0, read = 0;
  for (bool running = true; running;) {
    GArch::ArchivesData on_disk;
    const std::string bytes = ReadBytes(Paths().current);
    ++read;
    if (!on_disk.ParseFromString(bytes) || !IsComplete(on_disk)) ++torn;
    running = false;
    for (pid_t w : writers) running |= waitpid(w, nullptr, WNOHANG) == 0;
  }
  EXPECT_EQ(torn, 0) << "of " << read << " reads";
  EXPECT_EQ(TemporaryFiles(Paths().folder), 0);
}

TEST_F(SaveSafetyTest, ProtocDecodesASavedGame) {
  if (std::system("protoc --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "protoc is not installed";
  }
  const fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
  ASSERT_TRUE(fs::exists(src / "archive" / "archive.proto"));
  ArchivesMgr mgr = MakeMgr();
  ASSERT_TRUE(mgr.LoadGameData());
  const fs::path out = data_dir_ / "decoded.txt";
  const std::string command = "protoc --decode=GArch.ArchivesData -I '" + src.string() +
                              "' archive/archive.proto < '" + Paths().current.string() + "' > '" +
                              out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string text = ReadBytes(out);
  for (const char* expected :
       {"mVersion {\n  VersionNum: 9\n}", "CurLevelID: 101", "BgmValue: 0.3", "mMineField {\n}"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace kestrune::archive::testing
