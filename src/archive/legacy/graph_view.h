#pragma once
// Typed reading of a legacy object graph. Every accessor checks what it finds: a missing
// member, a value of the wrong kind or a collection of the wrong shape throws UpgradeError
// naming the member, so a damaged archive fails as a whole instead of half-converting.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/legacy/object_graph.h"

namespace kestrune::archive::legacy {

struct UpgradeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A class record that may be absent: a null element of a legacy collection reads as a
// record of zeros.
using Record = const ClassObject*;

class GraphView {
 public:
  explicit GraphView(const Graph& graph) : graph_(graph) {}

  // The root object, which must be of the legacy class `type`.
  const ClassObject& Root(std::string_view type) const;
  // The object in `member` of `owner`, which must be present and of the legacy class `type`.
  const ClassObject& Object(const ClassObject& owner, std::string_view member, std::string_view type) const;
  Record RecordOf(const Value& value, std::string_view what) const;

  std::int32_t Int(Record r, std::string_view member) const;
  std::int64_t Long(Record r, std::string_view member) const;
  std::uint64_t ULong(Record r, std::string_view member) const;
  float Float(Record r, std::string_view member) const;
  bool Bool(Record r, std::string_view member) const;
  // An enumeration member, stored as its number or boxed as an object holding it.
  std::int32_t Enum(Record r, std::string_view member) const;
  // A text member; null text fails.
  std::string String(const ClassObject& owner, std::string_view member) const;

  std::int32_t IntOf(const Value& value, std::string_view what) const;
  std::uint64_t ULongOf(const Value& value, std::string_view what) const;

  // The elements of a one-dimensional array member.
  std::vector<const Value*> Array(const ClassObject& owner, std::string_view member) const;
  // A two-dimensional array member.
  const ArrayObject& Grid(const ClassObject& owner, std::string_view member) const;
  // The valid leading entries of a list member.
  std::vector<const Value*> List(const ClassObject& owner, std::string_view member) const;
  // The key and value of every entry of a dictionary member.
  std::vector<std::pair<const Value*, const Value*>> Dictionary(const ClassObject& owner,
                                                                std::string_view member) const;

 private:
  const Value& Member(const ClassObject& owner, std::string_view member) const;
  const ClassObject& ClassAt(const Value& value, std::string_view what) const;
  const ArrayObject& ArrayAt(const Value& value, std::string_view what) const;
  std::int64_t Integer(const Value& value, std::string_view what, std::int64_t lo, std::int64_t hi) const;

  const Graph& graph_;
};

// The name a class record of the graph is known by to the game.
std::string BoundType(const ClassObject& object);

}  // namespace kestrune::archive::legacy
