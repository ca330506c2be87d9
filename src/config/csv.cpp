/*
 * Scans the text once, line by line, tracking quotes with a flag; problems go to the caller's list
 * rather than being thrown, so later lines are still parsed.
 */
#include "config/csv.h"

namespace kestrune::cfg {

CsvFile ParseCsv(std::string_view text, std::vector<CsvError>& errors) {
  // A UTF-8 byte order mark left in place would become part of the first column's name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CsvFile out;
  int line = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before the skips below, so blank and '#' lines keep error positions true to the
    // file.
    ++line;
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    if (raw.empty() || raw.front() == '#') continue;

    std::vector<std::string> cells(1);
    bool quoted = false, broken = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      char ch = raw[i];
      if (quoted) {
        if (ch != '"') {
          cells.back() += ch;
        } else if (i + 1 < raw.size() && raw[i + 1] == '"') {
          cells.back() += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else if (ch == ',') {
        cells.emplace_back();
      } else if (ch == '"' && cells.back().empty()) {
        // A quote opens a quoted cell only while the cell is empty: 5" keeps its mark, while
        // "a,""b" becomes a,"b.
        quoted = true;
      } else {
        cells.back() += ch;
      }
    }
    if (quoted) {
      errors.push_back({line, "a quoted cell is not closed on its line"});
      broken = true;
    }
    if (broken) continue;
    if (out.header.empty()) {
      out.header = std::move(cells);
      out.headerLine = line;
    } else {
      out.records.push_back({line, std::move(cells)});
    }
  }
  if (out.header.empty()) errors.push_back({line, "no header row"});
  return out;
}

}  // namespace kestrune::cfg
