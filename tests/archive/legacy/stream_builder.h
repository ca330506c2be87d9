#pragma once
// Writes object-graph streams record by record, the way the old game saved its archives,
// so tests can state a legacy file in a few lines and damage it on purpose.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrune::archive::legacy::testing {

// One member of a class record: its name, how its type is declared and the bytes of its
// value (a raw primitive, or a whole record).
struct M {
  std::string name;
  std::uint8_t kind = 0;
  std::uint8_t primitive = 0;
  std::string type;  // class name of a class member
  std::string value;
};

M I32(std::string name, std::int32_t v);
M I64(std::string name, std::int64_t v);
M U64(std::string name, std::uint64_t v);
M F32(std::string name, float v);
M Bool(std::string name, bool v);
// A member whose value is the record `value` (a reference, a null or an inline object).
M Obj(std::string name, std::string value, std::string type = "");

std::string RefRecord(std::int32_t id);
std::string NullRecord();
std::string NullRun(std::int32_t count);  // the one-byte form below 256
std::string TextBytes(const std::string& text);
std::string Le32(std::int32_t v);

// Type names as the old game stored them.
std::string DictType(const std::string& key, const std::string& value);
std::string PairType(const std::string& key, const std::string& value);
std::string ListType(const std::string& item);

class StreamBuilder {
 public:
  explicit StreamBuilder(std::int32_t root = 1);

  std::int32_t NewId() { return next_id_++; }
  void Add(const std::string& record) { bytes_ += record; }

  // A class record; a second object of the same class reuses the first one's layout.
  std::string Class(std::int32_t id, const std::string& type, const std::vector<M>& members);
  std::string String(std::int32_t id, const std::string& text);
  std::string Ints(std::int32_t id, const std::vector<std::int32_t>& values);
  std::string ULongs(std::int32_t id, const std::vector<std::uint64_t>& values);
  // An array of records: objects, references, nulls and null runs.
  std::string Objects(std::int32_t id, std::int32_t length, const std::vector<std::string>& elements);
  std::string ULongGrid(std::int32_t id, std::int32_t rows, std::int32_t columns,
                        const std::vector<std::uint64_t>& values);

  // Collections in their stored form; each writes its parts as top-level records and
  // answers the id to refer to. Keys and values are member values named "key" and "value".
  std::int32_t Dictionary(const std::string& key_type, const std::string& value_type,
                          const std::vector<std::pair<M, M>>& entries);
  std::int32_t IntList(const std::vector<std::int32_t>& items, std::int32_t size);
  std::int32_t ObjectList(const std::string& item_type, std::int32_t capacity,
                          const std::vector<std::string>& items);

  std::string Finish();

 private:
  std::string bytes_;
  std::int32_t next_id_ = 100;
  std::map<std::string, std::int32_t> layouts_;
};

}  // namespace kestrune::archive::legacy::testing
