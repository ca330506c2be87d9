#pragma once
// Row types are described once, as a list of (type, name[, diagnostic label]) entries. From that
// list come the row's members, its binary reader and writer, its CSV cell parser and its
// diagnostic text, so a field is never spelled out twice.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "config/table_reader.h"

namespace kestrune::cfg {

using IntList = std::vector<int32_t>;
using FloatList = std::vector<float>;
using StringList = std::vector<std::string>;

// Base of every row type. The type id is the 32-bit string hash of the row's name; nothing
// branches on it, but it names the layout when rows are compared across builds.
struct TableRow {
  virtual ~TableRow() = default;
  virtual int32_t GetTypeId() const = 0;
};

constexpr int32_t TypeHash(std::string_view name) {
  uint32_t h = 0;
  for (char c : name) h = 31 * h + static_cast<unsigned char>(c);
  return static_cast<int32_t>(h);
}

// One value type: how it is read, written, parsed from a CSV cell and shown. Parse returns an
// empty string on success, otherwise what was expected.
template <class T>
struct Codec;

std::string ParseInt(std::string_view cell, int32_t& out);
std::string ParseFloat(std::string_view cell, float& out);
// Splits a list cell at ';'. An empty cell is an empty list.
std::vector<std::string_view> SplitList(std::string_view cell);
std::string FormatFloat(float v);

template <>
struct Codec<int32_t> {
  static int32_t Read(TableReader& r) { return r.ReadCompactInt(); }
  static void Write(TableWriter& w, int32_t v) { w.WriteCompactInt(v); }
  static std::string Parse(std::string_view c, int32_t& v) { return ParseInt(c, v); }
  static std::string Format(int32_t v) { return std::to_string(v); }
};

template <>
struct Codec<uint8_t> {
  static uint8_t Read(TableReader& r) { return r.ReadByte(); }
  static void Write(TableWriter& w, uint8_t v) { w.WriteByte(v); }
  static std::string Parse(std::string_view c, uint8_t& v);
  static std::string Format(uint8_t v) { return std::to_string(v); }
};

template <>
struct Codec<float> {
  static float Read(TableReader& r) { return r.ReadFloat(); }
  static void Write(TableWriter& w, float v) { w.WriteFloat(v); }
  static std::string Parse(std::string_view c, float& v) { return ParseFloat(c, v); }
  static std::string Format(float v) { return FormatFloat(v); }
};

template <>
struct Codec<std::string> {
  static std::string Read(TableReader& r) { return r.ReadString(); }
  static void Write(TableWriter& w, const std::string& v) { w.WriteString(v); }
  static std::string Parse(std::string_view c, std::string& v) {
    v = c;
    return {};
  }
  static std::string Format(const std::string& v) { return v; }
};

// Vectors are written "x;y" or "x;y;z" in a cell; an empty cell is the zero vector.
template <>
struct Codec<glm::vec2> {
  static glm::vec2 Read(TableReader& r) { return r.ReadVector2(); }
  static void Write(TableWriter& w, glm::vec2 v) { w.WriteVector2(v); }
  static std::string Parse(std::string_view c, glm::vec2& v);
  static std::string Format(glm::vec2 v) {
    return fmt::format("{{ x:{},y:{},}}", FormatFloat(v.x), FormatFloat(v.y));
  }
};

template <>
struct Codec<glm::vec3> {
  static glm::vec3 Read(TableReader& r) { return r.ReadVector3(); }
  static void Write(TableWriter& w, glm::vec3 v) { w.WriteVector3(v); }
  static std::string Parse(std::string_view c, glm::vec3& v);
  static std::string Format(glm::vec3 v) {
    return fmt::format("{{ x:{},y:{},z:{},}}", FormatFloat(v.x), FormatFloat(v.y), FormatFloat(v.z));
  }
};

template <class E>
struct Codec<std::vector<E>> {
  static std::vector<E> Read(TableReader& r) {
    std::vector<E> v(static_cast<size_t>(r.ReadCount()));
    for (auto& e : v) e = Codec<E>::Read(r);
    return v;
  }
  static void Write(TableWriter& w, const std::vector<E>& v) {
    w.WriteCompactInt(static_cast<int32_t>(v.size()));
    for (const auto& e : v) Codec<E>::Write(w, e);
  }
  static std::string Parse(std::string_view c, std::vector<E>& v) {
    v.clear();
    for (auto part : SplitList(c)) {
      auto err = Codec<E>::Parse(part, v.emplace_back());
      if (!err.empty()) return fmt::format("list entry {}: {}", v.size(), err);
    }
    return {};
  }
  static std::string Format(const std::vector<E>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Codec<E>::Format(v[i]);
    return s + "]";
  }
};

template <class Row, class T>
struct Field {
  using Type = T;
  const char* name;   // the column and member name
  const char* label;  // the name in diagnostic text
  T Row::*member;
};

template <class Row, class T>
constexpr Field<Row, T> MakeField(const char* name, const char* label, T Row::*member) {
  return {name, label, member};
}
constexpr const char* LabelOf(const char* name) { return name; }
constexpr const char* LabelOf(const char*, const char* label) { return label; }

template <class Row, class F>
void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, Row::Fields());
}

template <class Row>
void ReadFields(Row& row, TableReader& r) {
  ForEachField<Row>([&](const auto& f) {
    using T = typename std::decay_t<decltype(f)>::Type;
    row.*f.member = Codec<T>::Read(r);
  });
}

template <class Row>
void WriteRow(TableWriter& w, const Row& row) {
  ForEachField<Row>([&](const auto& f) {
    using T = typename std::decay_t<decltype(f)>::Type;
    Codec<T>::Write(w, row.*f.member);
  });
}

// "{ Id:1,Name:x,}": every field's label and value, in file order.
template <class Row>
std::string ToString(const Row& row) {
  std::string s = "{ ";
  bool first = true;
  ForEachField<Row>([&](const auto& f) {
    using T = typename std::decay_t<decltype(f)>::Type;
    if (!first) s += ",";
    first = false;
    s += f.label;
    s += ":";
    s += Codec<T>::Format(row.*f.member);
  });
  return s + ",}";
}

}  // namespace kestrune::cfg

#define KESTRUNE_FIELD_MEMBER(type, name, ...) type name{};
#define KESTRUNE_FIELD_DESC(type, name, ...) \
  ::kestrune::cfg::MakeField(#name, ::kestrune::cfg::LabelOf(#name __VA_OPT__(, ) __VA_ARGS__), &Self::name),

// Declares row type `Row` from its field list FIELDS(F), keyed by member `key`.
#define KESTRUNE_ROW(Row, FIELDS, key)                                                       \
  struct Row : ::kestrune::cfg::TableRow {                                                   \
    FIELDS(KESTRUNE_FIELD_MEMBER)                                                            \
    static constexpr const char* kName = #Row;                                               \
    static constexpr int32_t kTypeId = ::kestrune::cfg::TypeHash(#Row);                      \
    Row() = default;                                                                         \
    explicit Row(::kestrune::cfg::TableReader& r) { ::kestrune::cfg::ReadFields(*this, r); } \
    int32_t GetTypeId() const override { return kTypeId; }                                   \
    int32_t Key() const { return key; }                                                      \
    static constexpr auto Fields() {                                                         \
      using Self = Row;                                                                      \
      return std::tuple{FIELDS(KESTRUNE_FIELD_DESC)};                                        \
    }                                                                                        \
  };
