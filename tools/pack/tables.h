#pragma once
// Packing the tables: content/tables/<RowName>.csv for the start-up tables, the wave patterns
// and level scripts under content/tables/waves/, and the relic levels under
// content/tables/relic/. Everything is checked before a byte is written.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "config/csv.h"
#include "config/tables.h"
#include "pack/pack.h"

namespace kestrune::pack {

template <class Row>
struct Rows {
  std::filesystem::path file;
  std::vector<cfg::SourcedRow<Row>> rows;

  const cfg::SourcedRow<Row>* Find(int32_t key) const {
    for (const auto& r : rows)
      if (r.row.Key() == key) return &r;
    return nullptr;
  }
  bool Has(int32_t key) const { return Find(key) != nullptr; }
};

template <class... R>
struct RowList {};
template <class L>
struct TupleOfRows;
template <class... R>
struct TupleOfRows<RowList<void, R...>> {
  using Type = std::tuple<Rows<R>...>;
};
#define KESTRUNE_ROW_COMMA(Row) , cfg::Row
using StartupTables = TupleOfRows<RowList<void KESTRUNE_TABLES(KESTRUNE_ROW_COMMA)>>::Type;
#undef KESTRUNE_ROW_COMMA

// One wave table: its rows and, per row, the file and line it came from.
template <class Row>
struct WaveTable {
  int levelId = 0;
  std::vector<Row> rows;
  std::vector<std::pair<std::filesystem::path, int>> origin;
};

struct TableSet {
  StartupTables tables;
  std::vector<WaveTable<cfg::LevelData>> levels;
  std::vector<WaveTable<cfg::RelicLevelData>> relics;

  template <class Row>
  const Rows<Row>& Get() const {
    return std::get<Rows<Row>>(tables);
  }
  template <class Row>
  Rows<Row>& Get() {
    return std::get<Rows<Row>>(tables);
  }
};

// Reads one CSV into rows, reporting missing columns, bad cells and duplicate keys.
template <class Row>
Rows<Row> ReadRowsCsv(Context& ctx, const std::filesystem::path& file);
std::string ReadText(Context& ctx, const std::filesystem::path& file);

// Reads all table content below content/tables.
TableSet ReadTableContent(Context& ctx);
// Composes the wave tables of content/tables/waves into set.levels.
void ComposeLevels(Context& ctx, TableSet& set);
// The rules whose breach would crash the game or leave a level unwinnable.
void CheckTables(Context& ctx, const TableSet& set);
// Writes the table bundle, the level bundles and the same files loose.
void WriteTables(Context& ctx, const TableSet& set);
// All of the above: reads, checks and, when nothing is wrong, writes.
void PackAllTables(Context& ctx);

template <class Row>
Rows<Row> ReadRowsCsv(Context& ctx, const std::filesystem::path& file) {
  Rows<Row> out{file, {}};
  if (!std::filesystem::exists(file)) {
    ctx.Error(file, 0, "file missing");
    return out;
  }
  std::vector<cfg::CsvError> errors;
  auto csv = cfg::ParseCsv(ReadText(ctx, file), errors);
  cfg::NeedColumns<Row>(csv, {}, errors);
  out.rows = cfg::RowsFromCsv<Row>(csv, errors);
  std::map<int32_t, int> seen;
  for (const auto& r : out.rows) {
    auto [it, fresh] = seen.emplace(r.row.Key(), r.line);
    if (!fresh)
      errors.push_back({r.line, fmt::format("id {} is already used on line {}", r.row.Key(), it->second)});
  }
  for (const auto& e : errors) ctx.Error(file, e.line, e.what);
  return out;
}

}  // namespace kestrune::pack
