/*
 * Finds the game's folders by trying places in a fixed order, taking filesystem errors as codes so
 * that a missing place leads to the next.
 */
#include "platform/host/paths.h"

#include <cstdlib>

#include <SDL.h>

namespace kestrune::host {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running binary whatever the working directory; where it cannot be
  // read, SDL is asked instead.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path folder = base;
    SDL_free(base);
    return folder;
  }
  return std::filesystem::current_path(ec);
}

std::filesystem::path FindPackedData(std::string* why) {
  std::error_code ec;
  // A set variable is final: if it names no folder, the search stops with a reason instead of
  // falling back to other data. An empty value counts as unset.
  if (const char* env = std::getenv("KESTRUNE_DATA"); env && *env) {
    if (std::filesystem::is_directory(env, ec)) return env;
    if (why) *why = std::string("KESTRUNE_DATA=") + env + " is not a folder";
    return {};
  }
  auto beside = ExecutableFolder() / "data";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  // Test programs live one folder below the game.
  auto above = ExecutableFolder().parent_path() / "data";
  if (std::filesystem::is_directory(above, ec)) return above;
  if (why) *why = "no data folder at " + beside.string() + "; build the content or set KESTRUNE_DATA";
  return {};
}

std::filesystem::path UserDataFolder(const std::filesystem::path& chosen) {
  std::filesystem::path folder = chosen;
  if (folder.empty()) {
    if (char* pref = SDL_GetPrefPath("", "kestrune")) {
      folder = pref;
      SDL_free(pref);
    } else {
      const char* home = std::getenv("HOME");
      folder = std::filesystem::path(home ? home : ".") / ".local/share/kestrune";
    }
  }
  std::error_code ec;
  // A failure here is not reported; the path is returned all the same.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

}  // namespace kestrune::host
