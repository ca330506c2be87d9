#pragma once
// A loaded table: its rows in file order and an index by key. Tables are read once and never
// change; rows are shared by reference.
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "config/table_reader.h"

namespace kestrune::cfg {

// A lookup of a key the table does not hold.
class KeyNotFound : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A table file that holds one key twice.
class DuplicateKey : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "tb" + the row name in lower case: the name of a table's file.
template <class Row>
std::string TableFileName() {
  std::string name = std::string("tb") + Row::kName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

template <class Row>
class Table {
 public:
  using RowType = Row;

  // origin names the file in read errors.
  explicit Table(TableReader& r, std::string_view origin = {}) {
    try {
      Read(r);
    } catch (const TableReadError& e) {
      if (origin.empty()) throw;
      throw TableReadError(fmt::format("{}: {}", origin, e.what()));
    }
  }

  const Row& Get(int32_t key) const {
    const Row* row = GetOrDefault(key);
    if (!row) throw KeyNotFound(fmt::format("{}: no row {}", Row::kName, key));
    return *row;
  }
  const Row& operator[](int32_t key) const { return Get(key); }
  const Row* GetOrDefault(int32_t key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[static_cast<size_t>(it->second)];
  }
  bool Contains(int32_t key) const { return index_.contains(key); }

  // Every row in file order.
  const std::vector<Row>& DataList() const { return rows_; }

 private:
  void Read(TableReader& r) {
    int32_t count = r.ReadCompactInt();
    // Every record takes at least a byte, so the bytes left bound what is worth reserving.
    if (count > 0) rows_.reserve(static_cast<size_t>(std::min(count, r.Remaining())));
    for (int32_t i = 0; i < count; ++i) {
      rows_.emplace_back(r);
      int32_t key = rows_.back().Key();
      if (!index_.emplace(key, static_cast<int32_t>(rows_.size() - 1)).second) {
        throw DuplicateKey(fmt::format("{}: key {} appears twice", Row::kName, key));
      }
    }
  }

  std::vector<Row> rows_;
  std::unordered_map<int32_t, int32_t> index_;
};

}  // namespace kestrune::cfg
