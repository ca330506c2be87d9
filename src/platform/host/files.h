#pragma once
// Whole-file reads and the safe way to replace a file that holds progress: write a temporary
// file beside it, sync it, rename it over the old one and sync the folder. A failure at any
// step leaves the old file as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::host {

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Creates missing folders. On failure returns false and sets *error to a one-line reason.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

}  // namespace kestrune::host
