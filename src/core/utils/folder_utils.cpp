/*
 * Thin wrappers over std::filesystem: false means that the source is not a folder, while a failing
 * deletion or copy throws filesystem_error.
 */
#include "core/utils/folder_utils.h"

namespace kestrune::FolderUtils {

namespace fs = std::filesystem;

bool ClearFolder(const fs::path& path) {
  if (!fs::is_directory(path)) return false;
  for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
  return true;
}

bool CopyFolder(const fs::path& srcPath, const fs::path& tarPath) {
  if (!fs::is_directory(srcPath)) return false;
  fs::create_directories(tarPath);
  // With tarPath already there, the contents go straight into it; files found only in the target
  // stay.
  fs::copy(srcPath, tarPath, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return true;
}

// Subfolders are not recreated, so same-named files from different ones share a destination and
// the last visited stays.
bool CopyFiles(const fs::path& sourceRootPath, const fs::path& destRootPath, bool recursive) {
  if (!fs::is_directory(sourceRootPath)) return false;
  fs::create_directories(destRootPath);
  auto copy = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), destRootPath / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  };
  if (recursive)
    for (const auto& entry : fs::recursive_directory_iterator(sourceRootPath)) copy(entry);
  else
    for (const auto& entry : fs::directory_iterator(sourceRootPath)) copy(entry);
  return true;
}

}  // namespace kestrune::FolderUtils
