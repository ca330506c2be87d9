/*
 * Writes the record stream that the legacy reader takes in, as strings of bytes. Class, String and
 * the array methods return records for the caller to place, while Dictionary, IntList and
 * ObjectList add theirs and return an id to use with RefRecord. Class lets later objects of a type
 * refer to the layout of the first one, so the first one built must also come first in the stream.
 * Finish closes the stream with the end record.
 */
#include "stream_builder.h"

#include <cstring>

namespace kestrune::archive::legacy::testing {
namespace {

constexpr std::int32_t kGameLibrary = 2;
const std::string kStandard = ", StandardTypes, Version=1.0.0.0";
const std::string kGame = ", Kestrune, Version=1.0.0.0";

// The width follows the type of the argument, so callers must pass the exact one: std::int32_t{1}
// writes 4 bytes, a 64-bit 1 would write 8.
template <class T>
std::string Le(T v) {
  std::string out(sizeof(T), '\0');
  std::memcpy(out.data(), &v, sizeof(T));  // the test machines are little-endian
  return out;
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

M Primitive(std::string name, std::uint8_t type, std::string value) {
  return {std::move(name), 0, type, "", std::move(value)};
}

std::string Argument(const std::string& type) {
  return "[" + type + (type.starts_with("System.") ? kStandard : kGame) + "]";
}

}  // namespace

M I32(std::string name, std::int32_t v) { return Primitive(std::move(name), 8, Le(v)); }
M I64(std::string name, std::int64_t v) { return Primitive(std::move(name), 9, Le(v)); }
M U64(std::string name, std::uint64_t v) { return Primitive(std::move(name), 16, Le(v)); }
M F32(std::string name, float v) { return Primitive(std::move(name), 11, Le(v)); }
M Bool(std::string name, bool v) { return Primitive(std::move(name), 1, Byte(v ? 1 : 0)); }

M Obj(std::string name, std::string value, std::string type) {
  // Declared as a class member when a class is named, as a plain object otherwise.
  const std::uint8_t kind = type.empty() ? 2 : type.starts_with("System.") ? 3 : 4;
  return {std::move(name), kind, 0, std::move(type), std::move(value)};
}

std::string RefRecord(std::int32_t id) { return Byte(9) + Le(id); }
std::string NullRecord() { return Byte(10); }
// The short form has one count byte, so 255 is the longest run it holds; 256 already takes the
// four-byte form.
std::string NullRun(std::int32_t count) {
  return count < 256 ? Byte(13) + Byte(count) : Byte(14) + Le(count);
}
std::string Le32(std::int32_t v) { return Le(v); }

// The byte length goes ahead of the text in groups of 7 bits, lowest first, with the high bit set
// while more follow. A text of 200 bytes starts with 0xC8 0x01; an empty one is a single 0 byte.
std::string TextBytes(const std::string& text) {
  std::string out;
  std::uint32_t n = static_cast<std::uint32_t>(text.size());
  do {
    const std::uint8_t low = n & 0x7f;
    n >>= 7;
    out += Byte(n ? low | 0x80 : low);
  } while (n);
  return out + text;
}

std::string DictType(const std::string& key, const std::string& value) {
  return "System.Collections.Generic.Dictionary`2[" + Argument(key) + "," + Argument(value) + "]";
}
std::string PairType(const std::string& key, const std::string& value) {
  return "System.Collections.Generic.KeyValuePair`2[" + Argument(key) + "," + Argument(value) + "]";
}
std::string ListType(const std::string& item) {
  return "System.Collections.Generic.List`1[" + Argument(item) + "]";
}

StreamBuilder::StreamBuilder(std::int32_t root) {
  bytes_ = Byte(0) + Le(root) + Le(std::int32_t{-1}) + Le(std::int32_t{1}) + Le(std::int32_t{0});
  bytes_ += Byte(12) + Le(kGameLibrary) + TextBytes("Kestrune, Version=1.0.0.0");
}

// The first object of a type carries names, kinds and type details; later ones write just their
// id, the id of that first object and the values. Their members must therefore match the first
// object's in number, order and kind, which is not checked here.
std::string StreamBuilder::Class(std::int32_t id, const std::string& type, const std::vector<M>& members) {
  std::string values;
  for (const M& m : members) values += m.value;
  if (const auto it = layouts_.find(type); it != layouts_.end()) {
    return Byte(1) + Le(id) + Le(it->second) + values;
  }
  // The layout is registered when the record is built, not when it is added, so this string must
  // reach the stream ahead of later objects of the type.
  layouts_[type] = id;
  const bool system = type.starts_with("System.");
  std::string out =
      Byte(system ? 4 : 5) + Le(id) + TextBytes(type) + Le(static_cast<std::int32_t>(members.size()));
  for (const M& m : members) out += TextBytes(m.name);
  for (const M& m : members) out += Byte(m.kind);
  // Details follow after all the kind bytes: 0 and 7 give a primitive code, 3 a type name, 4 a
  // type name and its library, and 2 nothing.
  for (const M& m : members) {
    if (m.kind == 0 || m.kind == 7) out += Byte(m.primitive);
    if (m.kind == 3) out += TextBytes(m.type);
    if (m.kind == 4) out += TextBytes(m.type) + Le(kGameLibrary);
  }
  if (!system) out += Le(kGameLibrary);
  return out + values;
}

std::string StreamBuilder::String(std::int32_t id, const std::string& text) {
  return Byte(6) + Le(id) + TextBytes(text);
}

std::string StreamBuilder::Ints(std::int32_t id, const std::vector<std::int32_t>& values) {
  std::string out = Byte(15) + Le(id) + Le(static_cast<std::int32_t>(values.size())) + Byte(8);
  for (const std::int32_t v : values) out += Le(v);
  return out;
}

std::string StreamBuilder::ULongs(std::int32_t id, const std::vector<std::uint64_t>& values) {
  std::string out = Byte(15) + Le(id) + Le(static_cast<std::int32_t>(values.size())) + Byte(16);
  for (const std::uint64_t v : values) out += Le(v);
  return out;
}

// The length counts slots, not strings: one element string may hold several records, and one null
// run can fill many slots.
std::string StreamBuilder::Objects(std::int32_t id, std::int32_t length,
                                   const std::vector<std::string>& elements) {
  // The general array record, declared as an array of objects.
  std::string out = Byte(7) + Le(id) + Byte(0) + Le(std::int32_t{1}) + Le(length) + Byte(2);
  for (const std::string& e : elements) out += e;
  return out;
}

// The caller must pass rows * columns values, 6 for a grid of 2 by 3; the count is not checked
// here.
std::string StreamBuilder::ULongGrid(std::int32_t id, std::int32_t rows, std::int32_t columns,
                                     const std::vector<std::uint64_t>& values) {
  std::string out =
      Byte(7) + Le(id) + Byte(2) + Le(std::int32_t{2}) + Le(rows) + Le(columns) + Byte(0) + Byte(16);
  for (const std::uint64_t v : values) out += Le(v);
  return out;
}

std::int32_t StreamBuilder::Dictionary(const std::string& key_type, const std::string& value_type,
                                       const std::vector<std::pair<M, M>>& entries) {
  const std::int32_t id = NewId();
  const std::int32_t comparer = NewId();
  const std::string comparer_type =
      "System.Collections.Generic.GenericEqualityComparer`1[" + Argument(key_type) + "]";
  std::vector<M> members{I32("Version", static_cast<std::int32_t>(entries.size())),
                         Obj("Comparer", RefRecord(comparer), comparer_type),
                         I32("HashSize", static_cast<std::int32_t>(entries.size() * 2 + 1))};
  std::string pairs;
  const std::int32_t array = NewId();
  if (!entries.empty()) {
    // Pairs are written inline in their array; an empty dictionary leaves the array out.
    members.push_back(Obj("KeyValuePairs", RefRecord(array), PairType(key_type, value_type) + "[]"));
    std::string elements;
    for (const auto& [key, value] : entries)
      elements += Class(NewId(), PairType(key_type, value_type), {key, value});
    pairs = Objects(array, static_cast<std::int32_t>(entries.size()), {elements});
  }
  // The dictionary refers forward to its comparer and its pairs.
  Add(Class(id, DictType(key_type, value_type), members));
  Add(Class(comparer, comparer_type, {}));
  Add(pairs);
  return id;
}

// The items are the whole backing array and size is the part in use: 4 items with size 3 leave one
// spare slot.
std::int32_t StreamBuilder::IntList(const std::vector<std::int32_t>& items, std::int32_t size) {
  const std::int32_t items_id = NewId();
  Add(Ints(items_id, items));
  const std::int32_t id = NewId();
  M list_items = Obj("_items", RefRecord(items_id));
  // Obj declares a plain object; kind 7 with code 8 declares an array of 32-bit integers, while
  // the value stays a reference.
  list_items.kind = 7;
  list_items.primitive = 8;
  Add(Class(id, ListType("System.Int32"), {list_items, I32("_size", size), I32("_version", 3)}));
  return id;
}

std::int32_t StreamBuilder::ObjectList(const std::string& item_type, std::int32_t capacity,
                                       const std::vector<std::string>& items) {
  const std::int32_t items_id = NewId();
  std::string elements;
  for (const std::string& item : items) elements += item;
  const auto size = static_cast<std::int32_t>(items.size());
  // Spare slots need a record too: capacity 4 with 3 items adds a run of 1. The capacity must not
  // be below the item count, or the array would declare fewer slots than it fills.
  if (capacity > size) elements += NullRun(capacity - size);
  Add(Objects(items_id, capacity, {elements}));
  const std::int32_t id = NewId();
  Add(Class(id, ListType(item_type),
            {Obj("_items", RefRecord(items_id), item_type + "[]"), I32("_size", size), I32("_version", 1)}));
  return id;
}

std::string StreamBuilder::Finish() { return bytes_ + Byte(11); }

}  // namespace kestrune::archive::legacy::testing
