#pragma once
// Emptying and copying folders. Each answers false when its source folder is missing.
#include <filesystem>

namespace kestrune::FolderUtils {

// Deletes everything inside `path`, keeping the folder itself.
bool ClearFolder(const std::filesystem::path& path);
// Copies the tree under srcPath into tarPath, overwriting files of the same name.
bool CopyFolder(const std::filesystem::path& srcPath, const std::filesystem::path& tarPath);
// Copies the files (of every subfolder when `recursive`) straight into destRootPath.
bool CopyFiles(const std::filesystem::path& sourceRootPath, const std::filesystem::path& destRootPath,
               bool recursive);

}  // namespace kestrune::FolderUtils
