#pragma once
// Tables are written as CSV with a header row of field names. Columns may come in any order and
// may be left out; an empty or missing cell is the field's zero value. Lines starting with '#'
// and blank lines are skipped.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/fields.h"

namespace kestrune::cfg {

struct CsvError {
  int line;
  std::string what;
};

struct CsvRecord {
  int line = 0;
  std::vector<std::string> cells;
};

struct CsvFile {
  int headerLine = 0;
  std::vector<std::string> header;
  std::vector<CsvRecord> records;
};

// Cells are separated by commas; a cell in double quotes may hold commas and "" for a quote.
CsvFile ParseCsv(std::string_view text, std::vector<CsvError>& errors);

template <class Row>
struct SourcedRow {
  Row row;
  int line = 0;
};

// Builds rows from a CSV file by their field names; every bad cell adds an error and the row is
// dropped.
template <class Row>
std::vector<SourcedRow<Row>> RowsFromCsv(const CsvFile& csv, std::vector<CsvError>& errors) {
  std::unordered_map<std::string, size_t> known;
  ForEachField<Row>([&](const auto& f) { known.emplace(f.name, known.size()); });
  std::vector<int> columnOf(known.size(), -1);
  for (size_t c = 0; c < csv.header.size(); ++c) {
    auto it = known.find(csv.header[c]);
    if (it == known.end()) {
      errors.push_back({csv.headerLine, fmt::format("{} has no field \"{}\"", Row::kName, csv.header[c])});
    } else if (columnOf[it->second] >= 0) {
      errors.push_back({csv.headerLine, fmt::format("column \"{}\" appears twice", csv.header[c])});
    } else {
      columnOf[it->second] = static_cast<int>(c);
    }
  }
  std::vector<SourcedRow<Row>> rows;
  for (const auto& rec : csv.records) {
    if (rec.cells.size() > csv.header.size()) {
      errors.push_back(
          {rec.line, fmt::format("{} cells for {} columns", rec.cells.size(), csv.header.size())});
      continue;
    }
    SourcedRow<Row> out{{}, rec.line};
    bool ok = true;
    size_t i = 0;
    ForEachField<Row>([&](const auto& f) {
      using T = typename std::decay_t<decltype(f)>::Type;
      int c = columnOf[i++];
      if (c < 0 || static_cast<size_t>(c) >= rec.cells.size() || rec.cells[c].empty()) return;
      auto err = Codec<T>::Parse(rec.cells[c], out.row.*f.member);
      if (!err.empty()) {
        errors.push_back({rec.line, fmt::format("{}: {}", f.name, err)});
        ok = false;
      }
    });
    if (ok) rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace kestrune::cfg
