#pragma once
// Where the game's files are: the packed data it ships with (found from any working
// directory), the player's own folder for progress and preferences, and a cache beside it.
#include <filesystem>
#include <string>

namespace kestrune::host {

// KESTRUNE_DATA when set, else the data folder next to the executable. Empty when neither
// exists; `why` then says where it looked.
std::filesystem::path FindPackedData(std::string* why = nullptr);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The player's folder: `chosen` when not empty (from --data-dir), else the user's data folder
// for this game. Created when missing.
std::filesystem::path UserDataFolder(const std::filesystem::path& chosen);

}  // namespace kestrune::host
