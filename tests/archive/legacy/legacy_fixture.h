#pragma once
// A small version-6 archive that touches every section, and the document it upgrades to.
#include <string>

#include "archive/schema.h"

namespace kestrune::archive::legacy::testing {

struct LegacyOptions {
  int sign_in_achievement = 15;  // the value of the sign-in achievement
  int enable_ui_count = 13;      // how many unlock flags the tutorial holds
  bool null_name = false;
};

std::string LegacyArchive(const LegacyOptions& options = {});

// What LegacyArchive(options) must become for the store user `object_id`.
GArch::ArchivesData ExpectedUpgrade(const std::string& object_id, const LegacyOptions& options = {});

}  // namespace kestrune::archive::legacy::testing
