/*
 * Checks the upgrade of a version-6 archive from raw bytes to the current document, without the
 * archive manager. Upgrade starts from a new game for user42 and gives back a document or an error
 * text; ExpectDocument compares the document with the one the fixture predicts. Later tests vary
 * the options or damage the bytes, and accept no document without a clean error state.
 */
#include "archive/legacy/legacy_upgrade.h"

#include <random>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "archive/legacy/object_graph.h"
#include "archive/new_game.h"
#include "legacy_fixture.h"
#include "stream_builder.h"

namespace kestrune::archive::legacy::testing {
namespace {

LegacyUpgrade Upgrade(const std::string& bytes) { return UpgradeLegacyArchive(bytes, NewGame("user42")); }

// The null check comes first because the comparison dereferences the document. The report lists
// the fields that differ, which a bare false would hide.
void ExpectDocument(const LegacyUpgrade& got, const GArch::ArchivesData& want) {
  ASSERT_NE(got.doc, nullptr) << got.error;
  google::protobuf::util::MessageDifferencer diff;
  std::string report;
  diff.ReportDifferencesToString(&report);
  EXPECT_TRUE(diff.Compare(want, *got.doc)) << report;
}

TEST(LegacyUpgradeTest, FixtureBecomesTheExpectedDocument) {
  const LegacyUpgrade got = Upgrade(LegacyArchive());
  ExpectDocument(got, ExpectedUpgrade("user42"));
  // The owner stays the logged-in user, and what the old format lacked keeps its start.
  EXPECT_EQ(got.doc->mversion().versionnum(), 9);
  // The user id is a repeated field, and its 6 entries match the 6 characters of user42.
  EXPECT_EQ(got.doc->mplayer().userid_size(), 6);
  EXPECT_FALSE(got.doc->mbag().dicturret().contains(101));
  EXPECT_TRUE(got.doc->mbag().dicgemitem().empty());
}

TEST(LegacyUpgradeTest, SignInMarksStartOverPastFifteenDays) {
  for (const int days : {15, 16}) {
    SCOPED_TRACE(days);
    const LegacyOptions options{.sign_in_achievement = days};
    ExpectDocument(Upgrade(LegacyArchive(options)), ExpectedUpgrade("user42", options));
  }
}

TEST(LegacyUpgradeTest, ArchivesTheGameCannotHoldAreRefused) {
  const struct {
    LegacyOptions options;
    const char* error;
  } cases[] = {
      {{.enable_ui_count = 14}, "EnableUIs: 14 entries where there is room for 13"},
      {{.null_name = true}, "ArchPlayer.Name: is null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const LegacyUpgrade got = Upgrade(LegacyArchive(c.options));
    EXPECT_EQ(got.doc, nullptr);
    EXPECT_NE(got.error.find(c.error), std::string::npos) << got.error;
  }
}

TEST(LegacyUpgradeTest, UnknownClassFailsEvenWhenUnused) {
  std::string bytes = LegacyArchive();
  bytes.pop_back();  // the end record
  // A complete class record: kind 5, object id 9000, the name, 0 members and library 2, followed
  // by the end record again. The class must be refused for being present, even though nothing uses
  // it.
  bytes +=
      std::string(1, '\x05') + Le32(9000) + TextBytes("Weapon") + Le32(0) + Le32(2) + std::string(1, '\x0b');
  const LegacyUpgrade got = Upgrade(bytes);
  EXPECT_EQ(got.doc, nullptr);
  EXPECT_NE(got.error.find("\"Weapon\""), std::string::npos) << got.error;
}

TEST(LegacyUpgradeTest, EveryTruncationIsAnError) {
  const std::string bytes = LegacyArchive();
  // A cut stream lacks its end record, so the reader alone must refuse it.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const GraphRead read = ReadGraph(std::string_view(bytes).substr(0, n));
    ASSERT_EQ(read.graph, nullptr) << n;
    ASSERT_FALSE(read.error.empty()) << n;
  }
}

// Random damage must end in a document or an error, never in a crash, a hang or a read
// outside the buffer (the sanitizer build checks the last).
TEST(LegacyUpgradeTest, MutatedArchivesEndInADocumentOrAnError) {
  const std::string original = LegacyArchive();
  // With a fixed seed the generator yields the same numbers each time, so the run number in a
  // failure leads back to the same damage.
  std::mt19937 random(20261228);
  const std::int32_t extremes[] = {0, -1, 1, 0x7fffffff, static_cast<std::int32_t>(0x80000000), 256, 4096};
  int documents = 0;
  for (int run = 0; run < 4000; ++run) {
    std::string bytes = original;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0:
          bytes[at] = static_cast<char>(random());
          break;
        case 1:
          bytes.insert(at, 1, static_cast<char>(random()));
          break;
        case 2:
          bytes.erase(at, 1 + random() % 8);
          break;
        default:
          // A replacement near the end is clipped to the bytes that are left: at the last byte it
          // swaps 1 for 4, and the archive grows by 3.
          bytes.replace(at, 4, Le32(extremes[random() % std::size(extremes)]));
          break;
      }
      if (bytes.empty()) bytes = "\0";
    }
    const LegacyUpgrade got = Upgrade(bytes);
    // Two outcomes pass: a document with an empty error, or no document with an error text.
    ASSERT_NE(got.doc == nullptr, got.error.empty()) << run;
    documents += got.doc != nullptr;
  }
  // Some damage leaves a readable archive (a changed number), most does not.
  EXPECT_GT(documents, 0);
  EXPECT_LT(documents, 4000);
}

}  // namespace
}  // namespace kestrune::archive::legacy::testing
