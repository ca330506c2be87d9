#pragma once
// Reads the binary object-graph streams that version-6 archives were saved in. The reader
// builds plain data only: classes are kept as their stored names with named member values,
// nothing is created by type name. The stream comes from a file, so every length, count and
// nesting depth is checked against the bytes that are left before anything is allocated.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kestrune::archive::legacy {

struct Null {};
// A reference to another object of the graph, by its id; it may point forward in the
// stream or back to an object that refers to it.
struct Ref {
  std::int32_t id = 0;
};

// One member or element value. Signed integers of any width are kept as int64, unsigned
// ones as uint64, floats as double; characters, decimals and inline strings as text.
using Value = std::variant<Null, bool, std::int64_t, std::uint64_t, double, std::string, Ref>;

// A class record's layout, shared by every object that reuses it.
struct ClassLayout {
  std::string type;     // the stored type name
  std::string library;  // the assembly the stream names for it
  std::vector<std::string> members;
};

struct ClassObject {
  std::shared_ptr<const ClassLayout> layout;
  std::vector<Value> values;  // one per member, in the layout's order

  // The member called `name`, or one inherited from a base class ("Base+name").
  const Value* Member(std::string_view name) const;
};

struct ArrayObject {
  std::vector<std::int32_t> lengths;  // one per dimension
  std::vector<Value> elements;        // row-major
};

struct StringObject {
  std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
  std::int32_t root = 0;
  std::unordered_map<std::int32_t, Object> objects;

  // The object `value` refers to; null for a null value, a dangling id or a plain value.
  const Object* Resolve(const Value& value) const;
};

struct GraphRead {
  std::unique_ptr<Graph> graph;  // null when the stream is damaged
  std::string error;             // what is wrong, with the byte offset
};

GraphRead ReadGraph(std::string_view bytes);

}  // namespace kestrune::archive::legacy
