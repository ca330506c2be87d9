// Wave tables are composed, not written out: content/tables/waves/patterns.csv holds named
// patterns (a Pattern column, then LevelData fields; times relative to the pattern's start),
// and each file in content/tables/waves/levels/ holds level scripts:
//
//   level 101
//   0   trickle   EnemyId=1 EnemyLevel=1
//   30  cube      EnemyId=2 EnemyLevel=2 SpawnTimes=3
//
// "level 30201-30205 levelstep=2" gives a run of levels one script, each level's enemies two
// levels above the one before.
// A placement line gives a start time, a pattern and field overrides applied to every row of the
// pattern; each placement is one wave, numbered in time order. Relic levels are plain CSV files
// content/tables/relic/<level>.csv whose rows are numbered in file order.
#include <algorithm>
#include <sstream>

#include "pack/tables.h"

namespace kestrune::pack {
namespace {

// Spawn rows are numbered by where they stand, not by a column.
const std::initializer_list<std::string_view> kNumbered = {"Id", "WaveId"};

struct Pattern {
  int line = 0;
  std::vector<cfg::SourcedRow<cfg::LevelData>> rows;
};

// Sets one field by its name from cell text; an empty result means done.
template <class Row>
std::string SetField(Row& row, std::string_view name, std::string_view value) {
  if (name == "Id" || name == "WaveId")
    return fmt::format("{} follows from the order of the placements", name);
  std::string err = fmt::format("{} has no field \"{}\"", Row::kName, name);
  cfg::ForEachField<Row>([&](const auto& f) {
    using T = typename std::decay_t<decltype(f)>::Type;
    if (name == f.name) err = cfg::Codec<T>::Parse(value, row.*f.member);
  });
  return err;
}

std::map<std::string, Pattern> ReadPatterns(Context& ctx, const std::filesystem::path& file) {
  std::map<std::string, Pattern> patterns;
  if (!std::filesystem::exists(file)) {
    ctx.Error(file, 0, "file missing");
    return patterns;
  }
  std::vector<cfg::CsvError> errors;
  auto csv = cfg::ParseCsv(ReadText(ctx, file), errors);
  if (csv.header.empty() || csv.header[0] != "Pattern") {
    ctx.Error(file, csv.headerLine, "the first column must be Pattern");
    return patterns;
  }
  std::map<int, std::string> nameOfLine;
  for (auto& rec : csv.records) {
    nameOfLine[rec.line] = rec.cells[0];
    rec.cells.erase(rec.cells.begin());
  }
  csv.header.erase(csv.header.begin());
  cfg::NeedColumns<cfg::LevelData>(csv, kNumbered, errors);
  for (auto& r : cfg::RowsFromCsv<cfg::LevelData>(csv, errors)) {
    const std::string& name = nameOfLine[r.line];
    if (name.empty()) {
      errors.push_back({r.line, "a pattern row needs a Pattern name"});
      continue;
    }
    auto& p = patterns[name];
    if (p.rows.empty()) p.line = r.line;
    p.rows.push_back(std::move(r));
  }
  for (const auto& e : errors) ctx.Error(file, e.line, e.what);
  return patterns;
}

struct Placement {
  float start = 0;
  int line = 0;
  std::vector<cfg::LevelData> rows;
};

// The level ids a "level" line names: "101", or "30201-30205 levelstep=2" for a run of levels
// sharing one script, each raising the enemies' level by the step.
struct LevelHeader {
  int first = 0, last = 0, step = 0;
};

bool ParseLevelHeader(std::istringstream& words, LevelHeader& h) {
  std::string ids, extra;
  if (!(words >> ids)) return false;
  auto dash = ids.find('-');
  if (cfg::ParseInt(ids.substr(0, dash), h.first) != "") return false;
  h.last = h.first;
  if (dash != std::string::npos && cfg::ParseInt(ids.substr(dash + 1), h.last) != "") return false;
  if (words >> extra && (!extra.starts_with("levelstep=") || cfg::ParseInt(extra.substr(10), h.step) != ""))
    return false;
  return h.first > 0 && h.last >= h.first && h.last - h.first < 1000;
}

void ReadLevelScript(Context& ctx, const std::filesystem::path& file,
                     const std::map<std::string, Pattern>& patterns, const std::filesystem::path& patternFile,
                     TableSet& set, std::map<int, int>& seenLevels) {
  std::istringstream in(ReadText(ctx, file));
  std::string text;
  int line = 0, headerLine = 0;
  std::vector<Placement> placements;
  LevelHeader level;
  auto finish = [&] {
    if (level.first == 0) return;
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& a, const Placement& b) { return a.start < b.start; });
    if (placements.empty()) ctx.Error(file, headerLine, "a level places no wave");
    for (int id = level.first; id <= level.last; ++id) {
      WaveTable<cfg::LevelData> table;
      table.levelId = id;
      int wave = 0;
      for (const auto& p : placements) {
        for (auto row : p.rows) {
          row.Id = static_cast<int32_t>(table.rows.size());
          row.WaveId = wave;
          row.EnemyLevel += level.step * (id - level.first);
          table.rows.push_back(row);
          table.origin.emplace_back(file, p.line);
        }
        ++wave;
      }
      set.levels.push_back(std::move(table));
    }
    placements.clear();
    level = {};
  };
  while (std::getline(in, text)) {
    ++line;
    std::istringstream words(text);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    if (first == "level") {
      finish();
      headerLine = line;
      if (!ParseLevelHeader(words, level)) {
        ctx.Error(file, line, "expected \"level <id>[-<last id> levelstep=<n>]\"");
        level = {};
        continue;
      }
      for (int id = level.first; id <= level.last; ++id) {
        auto [it, fresh] = seenLevels.emplace(id, line);
        if (!fresh) ctx.Error(file, line, fmt::format("level {} is already scripted", id));
      }
      continue;
    }
    if (level.first == 0) {
      ctx.Error(file, line, "a placement outside a level");
      continue;
    }
    Placement p;
    p.line = line;
    std::string name;
    if (cfg::ParseFloat(first, p.start) != "" || !(words >> name)) {
      ctx.Error(file, line, "expected \"<start seconds> <pattern> [Field=value ...]\"");
      continue;
    }
    auto it = patterns.find(name);
    if (it == patterns.end()) {
      ctx.Error(file, line, fmt::format("no pattern \"{}\" in {}", name, patternFile.filename().string()));
      continue;
    }
    for (const auto& r : it->second.rows) p.rows.push_back(r.row);
    std::string pair;
    while (words >> pair) {
      if (pair[0] == '#') break;
      auto eq = pair.find('=');
      if (eq == std::string::npos) {
        ctx.Error(file, line, fmt::format("expected Field=value, got \"{}\"", pair));
        continue;
      }
      for (auto& row : p.rows) {
        auto err = SetField(row, std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1));
        if (!err.empty()) {
          ctx.Error(file, line, err);
          break;
        }
      }
    }
    for (auto& row : p.rows) row.SpawnTime += p.start;
    placements.push_back(std::move(p));
  }
  finish();
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir, const std::string& ext) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void ComposeLevels(Context& ctx, TableSet& set) {
  auto waves = ctx.content / "tables" / "waves";
  auto patternFile = waves / "patterns.csv";
  auto patterns = ReadPatterns(ctx, patternFile);
  std::map<int, int> seen;
  for (const auto& file : FilesIn(waves / "levels", ".txt"))
    ReadLevelScript(ctx, file, patterns, patternFile, set, seen);
  std::sort(set.levels.begin(), set.levels.end(),
            [](const auto& a, const auto& b) { return a.levelId < b.levelId; });

  for (const auto& file : FilesIn(ctx.content / "tables" / "relic", ".csv")) {
    WaveTable<cfg::RelicLevelData> table;
    auto stem = file.stem().string();
    if (cfg::ParseInt(stem, table.levelId) != "" || table.levelId <= 0) {
      ctx.Error(file, 0, "a relic level file is named by its level, e.g. 1.csv");
      continue;
    }
    std::vector<cfg::CsvError> errors;
    auto csv = cfg::ParseCsv(ReadText(ctx, file), errors);
    cfg::NeedColumns<cfg::RelicLevelData>(csv, kNumbered, errors);
    for (auto& r : cfg::RowsFromCsv<cfg::RelicLevelData>(csv, errors)) {
      r.row.Id = static_cast<int32_t>(table.rows.size());
      table.rows.push_back(r.row);
      table.origin.emplace_back(file, r.line);
    }
    for (const auto& e : errors) ctx.Error(file, e.line, e.what);
    set.relics.push_back(std::move(table));
  }
}

}  // namespace kestrune::pack
