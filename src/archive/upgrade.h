#pragma once
// Brings documents of versions 7 and 8 up to the current version, in memory only: the next
// save writes the result and the new version number.
#include "archive/schema.h"

namespace kestrune::archive {

// `version` is the version the preference store recorded for this document. Documents that
// already carry the current version are left alone, so an upgrade that was saved before
// the preference caught up is not applied twice.
void UpgradeDocument(int version, GArch::ArchivesData& doc);

}  // namespace kestrune::archive
