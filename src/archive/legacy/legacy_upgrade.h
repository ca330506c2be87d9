#pragma once
// Turns a version-6 archive into a current document: a new game with each legacy section
// copied over it field by field, converting where the old encoding differs. Fields the old
// format lacks keep their new-game values.
#include <memory>
#include <string>
#include <string_view>

#include "archive/schema.h"

namespace kestrune::archive::legacy {

struct LegacyUpgrade {
  std::unique_ptr<GArch::ArchivesData> doc;  // null when the archive cannot be upgraded
  std::string error;
};

// `bytes` is the whole legacy file; `new_game` the document that a new game would start
// with for the same player.
LegacyUpgrade UpgradeLegacyArchive(std::string_view bytes, GArch::ArchivesData new_game);

}  // namespace kestrune::archive::legacy
