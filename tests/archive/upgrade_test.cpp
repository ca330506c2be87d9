#include "archive/upgrade.h"

#include <map>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "archive/new_game.h"

namespace kestrune::archive {
namespace {

// A hand-made old document: a new game relabelled with an older version, with the given
// level results and its version-9 values changed to what an old file could hold.
GArch::ArchivesData OldDocument(int version, const std::map<int, int>& stars) {
  GArch::ArchivesData d = NewGame("old");
  d.mutable_mversion()->set_versionnum(version);
  d.mutable_mbag()->mutable_basicres()->set_mcloudnum(3);
  d.mutable_msetting()->set_bgrapquality(false);
  d.mutable_mhangup()->set_addmine(2);  // cards already held are kept and added to
  for (const auto& [level, star] : stars) {
    (*d.mutable_mplayer()->mutable_levelinfos())[level].set_starnum(star);
  }
  return d;
}

std::map<int, int> AllChapterEnds(int stars) {
  std::map<int, int> m;
  for (int chapter = 5; chapter <= 19; ++chapter) m[chapter * 100 + 5] = stars;
  return m;
}

TEST(UpgradeDocument, FixesByRecordedVersion) {
  const struct {
    const char* name;
    int version;
    std::map<int, int> stars;
    int cloud;
    bool quality;
    int patrol, infinite, mine, relic;
  } cases[] = {
      {"v8 grants only full-star levels", 8, {{505, 2}, {605, 1}}, 3, false, 1, 0, 2, 0},
      {"v7 also fixes cloud and quality", 7, {{505, 2}}, 10, true, 1, 0, 2, 0},
      {"every chapter end", 8, AllChapterEnds(2), 3, false, 4, 4, 2 + 4, 3},
      {"a recorded loss grants nothing", 8, AllChapterEnds(-1), 3, false, 0, 0, 2, 0},
      {"other levels grant nothing", 8, {{504, 2}, {2005, 2}}, 3, false, 0, 0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GArch::ArchivesData d = OldDocument(c.version, c.stars);
    UpgradeDocument(c.version, d);
    EXPECT_EQ(d.mversion().versionnum(), 9);
    EXPECT_EQ(d.mbag().basicres().mcloudnum(), c.cloud);
    EXPECT_EQ(d.msetting().bgrapquality(), c.quality);
    EXPECT_EQ(d.mhangup().addpatrol(), c.patrol);
    EXPECT_EQ(d.mhangup().addinfinite(), c.infinite);
    EXPECT_EQ(d.mhangup().addmine(), c.mine);
    EXPECT_EQ(d.mhangup().addrelic(), c.relic);
  }
}

TEST(UpgradeDocument, LeavesCurrentDocumentsAlone) {
  for (const auto& [recorded, stored] : {std::pair{9, 9}, {10, 8}, {8, 9}}) {
    // {8, 9}: the upgraded file was saved but the process ended before the version
    // record caught up; granting the cards again would double them.
    GArch::ArchivesData d = OldDocument(stored, AllChapterEnds(2));
    const GArch::ArchivesData before = d;
    UpgradeDocument(recorded, d);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(d, before)) << recorded << "/" << stored;
  }
}

}  // namespace
}  // namespace kestrune::archive
