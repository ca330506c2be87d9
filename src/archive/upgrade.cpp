/*
 * Upgrades a loaded document by running the fixes for its recorded version in turn. Version 7 goes
 * through both fixes and version 8 through the second alone; other versions change nothing. The
 * card grants add to counters, so a second run would count them twice, and the version number
 * stamped into the document is what prevents that.
 */
#include "archive/upgrade.h"

#include <array>

#include "archive/document.h"

namespace kestrune::archive {
namespace {

enum CardType : int { PatrolCard = 12, InfiniteCard = 13, MineCard = 14, RelicCard = 15 };

struct LevelCard {
  int level_id;
  CardType card;
};

// The last level of chapters 5 to 19 grants a permanent card when won with full stars.
constexpr std::array<LevelCard, 15> kLevelCards{{
    {505, PatrolCard},
    {605, InfiniteCard},
    {705, MineCard},
    {805, PatrolCard},
    {905, InfiniteCard},
    {1005, MineCard},
    {1105, RelicCard},
    {1205, PatrolCard},
    {1305, InfiniteCard},
    {1405, MineCard},
    {1505, RelicCard},
    {1605, PatrolCard},
    {1705, InfiniteCard},
    {1805, MineCard},
    {1905, RelicCard},
}};

void SetAddCard(GArch::ArchivesData& doc, int level_id, CardType card) {
  const auto& levels = doc.mplayer().levelinfos();
  const auto it = levels.find(level_id);
  // Using find leaves the map unchanged when the level has no record. A level qualifies from a
  // star number of 2 upward.
  if (it == levels.end() || it->second.starnum() < 2) return;
  GArch::ArchHangUP& h = *doc.mutable_mhangup();
  switch (card) {
    case PatrolCard:
      h.set_addpatrol(h.addpatrol() + 1);
      break;
    case InfiniteCard:
      h.set_addinfinite(h.addinfinite() + 1);
      break;
    case MineCard:
      h.set_addmine(h.addmine() + 1);
      break;
    case RelicCard:
      h.set_addrelic(h.addrelic() + 1);
      break;
  }
}

// Version 7 predates the cloud credits and the effect-quality setting.
void FixVersion7(GArch::ArchivesData& doc) {
  doc.mutable_mbag()->mutable_basicres()->set_mcloudnum(10);
  doc.mutable_msetting()->set_bgrapquality(true);
  doc.mutable_mversion()->set_versionnum(kArchivesVersion);
}

// Version 8 predates the permanent cards granted by chapter-end levels.
void FixVersion8(GArch::ArchivesData& doc) {
  doc.mutable_mversion()->set_versionnum(kArchivesVersion);
  // If all 15 levels qualify, this adds 4 patrol, 4 infinite, 4 mine and 3 relic cards.
  for (const LevelCard& lc : kLevelCards) SetAddCard(doc, lc.level_id, lc.card);
}

}  // namespace

void UpgradeDocument(int version, GArch::ArchivesData& doc) {
  // Tested once, before either fix: FixVersion7 already stamps the current version, so a test
  // between the two would keep version 7 documents from getting their cards.
  if (version >= kArchivesVersion || doc.mversion().versionnum() >= kArchivesVersion) return;
  if (version == 7) FixVersion7(doc);
  if (version == 7 || version == 8) FixVersion8(doc);
}

}  // namespace kestrune::archive
