#pragma once
// The packing steps: each turns one kind of content into the files the game loads, and reports
// every bad input with file, line and what was expected.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kestrune::pack {

struct Context {
  std::filesystem::path content;  // the content/ folder
  std::filesystem::path out;      // where the game's data goes
  std::vector<std::string> errors;
  // Records a content error: "file:line: what".
  void Error(const std::filesystem::path& file, int line, const std::string& what);
};

struct Step {
  const char* name;
  std::function<void(Context&)> run;
};

// The asset key of a code path: no leading folder of the game's, no extension.
std::string AssetKey(std::string path);
// The keys a template answers to, without extension: its file under content/ and the asset
// path its root names, without the game's leading folder ("Weapons/Turret/Turret/Gun").
std::set<std::string> TemplateKeys(const std::filesystem::path& content);
// Checks and copies the templates and style files, and writes assets.index.
void PackTemplates(Context& ctx);

// A run stops and reports once it has found this many errors.
inline constexpr size_t kMaxErrors = 50;

// Steps add themselves from their own files; they run in the order of their names, each
// whatever the steps before it found.
bool Register(Step step);
int RunAll(Context& ctx);

}  // namespace kestrune::pack
