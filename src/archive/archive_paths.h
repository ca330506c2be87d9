#pragma once
// Where a store user's archive files live, and the preference key of their version.
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrune::archive {

struct ArchivePaths {
  std::filesystem::path folder;
  std::filesystem::path current;  // the archive itself
  std::filesystem::path legacy;   // a version-6 archive kept before its upgrade
  std::filesystem::path copy;     // written whenever the level page opens
  std::filesystem::path recover;  // written once a run, offered after a failed load
  std::string version_key;        // preference key of the archive version
};

// The id as it appears in a folder name: letters, digits, "-" and "_" stay, every other
// byte becomes "%XX", so no id can climb out of the data folder or name another user's.
std::string EncodeFolderId(std::string_view id);

ArchivePaths MakeArchivePaths(const std::filesystem::path& data_dir, std::string_view object_id);

}  // namespace kestrune::archive
