#include "pack/tables.h"

#include <fstream>
#include <set>
#include <sstream>

#include "config/bundle.h"
#include "config/config_manager.h"

namespace kestrune::pack {

std::string ReadText(Context& ctx, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ctx.Error(file, 0, "file missing");
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TableSet ReadTableContent(Context& ctx) {
  TableSet set;
  auto dir = ctx.content / "tables";
  cfg::ForEachTable(
      [&]<class Row>() { set.Get<Row>() = ReadRowsCsv<Row>(ctx, dir / (std::string(Row::kName) + ".csv")); });
  ComposeLevels(ctx, set);
  return set;
}

namespace {

template <class Row>
std::vector<uint8_t> Encode(const std::vector<Row>& rows) {
  cfg::TableWriter w;
  w.WriteCompactInt(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) cfg::WriteRow(w, r);
  return w.Take();
}

template <class Row>
std::vector<Row> Plain(const Rows<Row>& t) {
  std::vector<Row> out;
  for (const auto& r : t.rows) out.push_back(r.row);
  return out;
}

template <class Row>
void WriteLevel(const std::filesystem::path& out, const std::string& name, const std::vector<Row>& rows) {
  auto bytes = Encode(rows);
  cfg::WriteFileBytes(out / cfg::kLevelTableDir / (name + cfg::kLooseExt), bytes);
  cfg::WriteFileBytes(out / cfg::kLevelTableDir / (name + cfg::kBundleExt),
                      cfg::EncodeBundle({{name, bytes}}));
}

}  // namespace

void WriteTables(Context& ctx, const TableSet& set) {
  std::map<std::string, std::vector<uint8_t>> files;
  cfg::ForEachTable([&]<class Row>() { files[cfg::TableFileName<Row>()] = Encode(Plain(set.Get<Row>())); });
  for (const auto& [name, bytes] : files)
    cfg::WriteFileBytes(ctx.out / cfg::kLooseTableDir / (name + cfg::kLooseExt), bytes);
  cfg::WriteFileBytes(ctx.out / cfg::kTableBundle, cfg::EncodeBundle(files));
  for (const auto& level : set.levels) WriteLevel(ctx.out, cfg::LevelTableFile(level.levelId), level.rows);
  for (const auto& relic : set.relics)
    WriteLevel(ctx.out, cfg::RelicLevelTableFile(relic.levelId), relic.rows);
}

namespace {

// "content/tables/X.csv:12" of an error "content/tables/X.csv:12: what".
std::string Place(const std::string& error) { return error.substr(0, error.find(": ")); }

}  // namespace

void PackAllTables(Context& ctx) {
  const size_t before = ctx.errors.size();
  TableSet set = ReadTableContent(ctx);
  // A row with a bad cell is checked with that field zero; what the checks then say of the
  // same line would only repeat the first error.
  std::set<std::string> bad;
  for (size_t i = before; i < ctx.errors.size(); ++i) bad.insert(Place(ctx.errors[i]));
  Context checks{ctx.content, ctx.out, {}};
  CheckTables(checks, set);
  for (auto& e : checks.errors)
    if (!bad.count(Place(e))) ctx.errors.push_back(std::move(e));
  if (ctx.errors.empty()) WriteTables(ctx, set);
}

namespace {
const bool registered = Register({"tables", PackAllTables});

}  // namespace

}  // namespace kestrune::pack
