#include "pack/tables.h"

#include <fstream>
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
const bool registered = Register({"tables", [](Context& ctx) {
                                    TableSet set = ReadTableContent(ctx);
                                    if (!ctx.errors.empty()) return;
                                    CheckTables(ctx, set);
                                    if (!ctx.errors.empty()) return;
                                    WriteTables(ctx, set);
                                  }});
}  // namespace

}  // namespace kestrune::pack
