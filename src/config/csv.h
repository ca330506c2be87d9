#pragma once
// Tables are written as CSV with a header row of field names. Columns may come in any order; an
// empty cell is the field's zero value. Every row has a cell for every column. Lines starting
// with '#' and blank lines are skipped.
#include <algorithm>
#include <initializer_list>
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

// Every field of Row other than `given` (those filled in from elsewhere) needs a column: a table
// without one would read 0 in every row.
template <class Row>
void NeedColumns(const CsvFile& csv, std::initializer_list<std::string_view> given,
                 std::vector<CsvError>& errors) {
  ForEachField<Row>([&](const auto& f) {
    if (std::find(given.begin(), given.end(), f.name) != given.end()) return;
    if (std::find(csv.header.begin(), csv.header.end(), f.name) == csv.header.end())
      errors.push_back({csv.headerLine, fmt::format("no column \"{}\": every row would read 0; add the "
                                                    "column (empty cells stand for 0)",
                                                    f.name)});
  });
}

// Builds rows from a CSV file by their field names; every bad cell adds an error and leaves its
// field zero.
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
    if (rec.cells.size() < csv.header.size())
      errors.push_back(
          {rec.line, fmt::format("{} cells for {} columns: the row ends before \"{}\" (write "
                                 "empty cells as commas)",
                                 rec.cells.size(), csv.header.size(), csv.header[rec.cells.size()])});
    SourcedRow<Row> out{{}, rec.line};
    size_t i = 0;
    ForEachField<Row>([&](const auto& f) {
      using T = typename std::decay_t<decltype(f)>::Type;
      int c = columnOf[i++];
      if (c < 0 || static_cast<size_t>(c) >= rec.cells.size() || rec.cells[c].empty()) return;
      auto err = Codec<T>::Parse(rec.cells[c], out.row.*f.member);
      if (!err.empty()) {
        errors.push_back({rec.line, fmt::format("{}: {}", f.name, err)});
        out.row.*f.member = T{};
      }
    });
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace kestrune::cfg
