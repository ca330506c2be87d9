/*
 * Gives checked, typed reads over a decoded legacy object graph. A read looks a member up by name,
 * follows a reference through the graph where the value is one, and tests the kind, range or shape
 * of what it finds. A mismatch throws UpgradeError with a label of the form "type.member", so a
 * reader never hands back a guessed value. The one lenient case is a null Record, for which the
 * scalar readers answer zero or false.
 */
#include "archive/legacy/graph_view.h"

#include <limits>

#include <fmt/format.h>

#include "archive/legacy/type_names.h"

namespace kestrune::archive::legacy {
namespace {

std::string What(const ClassObject& owner, std::string_view member) {
  return fmt::format("{}.{}", owner.layout->type, member);
}

// Throws in every case and is marked noreturn, which is why readers can end in a call to it
// without a return statement after it.
[[noreturn]] void Fail(std::string_view what, std::string_view problem) {
  throw UpgradeError(fmt::format("{}: {}", what, problem));
}

// Both names go through the same binding before they are compared, so the stored spelling need not
// equal the requested one as long as the two bind alike.
bool IsA(const ClassObject& object, std::string_view type) {
  return BoundType(object) == BindTypeName(type, kLegacyVersion);
}

}  // namespace

std::string BoundType(const ClassObject& object) { return BindTypeName(object.layout->type, kLegacyVersion); }

const ClassObject& GraphView::Root(std::string_view type) const {
  // The root id is wrapped as a Ref so that it resolves, and fails, exactly as a reference held in
  // a member does.
  const ClassObject& root = ClassAt(Ref{graph_.root}, "the root");
  if (!IsA(root, type)) Fail("the root", fmt::format("is a {}, not a {}", root.layout->type, type));
  return root;
}

const ClassObject& GraphView::Object(const ClassObject& owner, std::string_view member,
                                     std::string_view type) const {
  const std::string what = What(owner, member);
  const ClassObject& object = ClassAt(Member(owner, member), what);
  if (!IsA(object, type)) Fail(what, fmt::format("is a {}, not a {}", object.layout->type, type));
  return object;
}

// Only an explicit null becomes a null Record. A reference that leads to anything but a class
// object still throws, so damage is not mistaken for an absent record.
Record GraphView::RecordOf(const Value& value, std::string_view what) const {
  if (std::holds_alternative<Null>(value)) return nullptr;
  return &ClassAt(value, what);
}

std::int32_t GraphView::Int(Record r, std::string_view member) const {
  return r ? IntOf(Member(*r, member), What(*r, member)) : 0;
}

std::int64_t GraphView::Long(Record r, std::string_view member) const {
  if (!r) return 0;
  // With the full signed range allowed, the only whole numbers refused are unsigned ones above the
  // int64 maximum.
  return Integer(Member(*r, member), What(*r, member), std::numeric_limits<std::int64_t>::min(),
                 std::numeric_limits<std::int64_t>::max());
}

std::uint64_t GraphView::ULong(Record r, std::string_view member) const {
  return r ? ULongOf(Member(*r, member), What(*r, member)) : 0;
}

float GraphView::Float(Record r, std::string_view member) const {
  if (!r) return 0;
  const Value& v = Member(*r, member);
  // Only a value held as a double is accepted; a whole number here is an error, not converted.
  if (const double* d = std::get_if<double>(&v)) return static_cast<float>(*d);
  Fail(What(*r, member), "is not a number");
}

bool GraphView::Bool(Record r, std::string_view member) const {
  if (!r) return false;
  const Value& v = Member(*r, member);
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  Fail(What(*r, member), "is not a truth value");
}

std::int32_t GraphView::Enum(Record r, std::string_view member) const {
  if (!r) return 0;
  const Value& v = Member(*r, member);
  // An enumeration value is either a plain number in the member or a reference to a boxed object
  // whose number sits in "value__". Both forms end in the same 32-bit range check.
  if (!std::holds_alternative<Ref>(v)) return Int(r, member);
  const std::string what = What(*r, member);
  const ClassObject& boxed = ClassAt(v, what);
  const Value* number = boxed.Member("value__");
  if (!number) Fail(what, "is an object, not an enumeration value");
  return IntOf(*number, what);
}

std::string GraphView::String(const ClassObject& owner, std::string_view member) const {
  const Value& v = Member(owner, member);
  // Text may sit in the member itself or in a string object it refers to. Null is an error here,
  // not an empty string.
  if (const std::string* inline_text = std::get_if<std::string>(&v)) return *inline_text;
  if (const legacy::Object* object = graph_.Resolve(v)) {
    if (const StringObject* s = std::get_if<StringObject>(object)) return s->text;
  }
  Fail(What(owner, member), std::holds_alternative<Null>(v) ? "is null" : "is not text");
}

std::int32_t GraphView::IntOf(const Value& value, std::string_view what) const {
  return static_cast<std::int32_t>(Integer(value, what, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
}

std::uint64_t GraphView::ULongOf(const Value& value, std::string_view what) const {
  // An unsigned value returns at once because Integer stops at the int64 maximum and would refuse
  // the upper half of the range. A signed value must be zero or more: 5 passes, -5 throws.
  if (const std::uint64_t* u = std::get_if<std::uint64_t>(&value)) return *u;
  return static_cast<std::uint64_t>(Integer(value, what, 0, std::numeric_limits<std::int64_t>::max()));
}

// The result points at the graph's own elements, so it is usable only while the graph stays alive
// and unchanged.
std::vector<const Value*> GraphView::Array(const ClassObject& owner, std::string_view member) const {
  const std::string what = What(owner, member);
  const ArrayObject& array = ArrayAt(Member(owner, member), what);
  if (array.lengths.size() != 1) Fail(what, fmt::format("has {} dimensions, not one", array.lengths.size()));
  std::vector<const Value*> elements;
  elements.reserve(array.elements.size());
  for (const Value& v : array.elements) elements.push_back(&v);
  return elements;
}

// Hands back the array object itself, so the caller has both lengths along with the elements.
const ArrayObject& GraphView::Grid(const ClassObject& owner, std::string_view member) const {
  const std::string what = What(owner, member);
  const ArrayObject& array = ArrayAt(Member(owner, member), what);
  if (array.lengths.size() != 2) Fail(what, fmt::format("has {} dimensions, not two", array.lengths.size()));
  return array;
}

std::vector<const Value*> GraphView::List(const ClassObject& owner, std::string_view member) const {
  const std::string what = What(owner, member);
  const ClassObject& list = ClassAt(Member(owner, member), what);
  std::vector<const Value*> items = Array(list, "_items");
  const std::int32_t size = Int(&list, "_size");
  // The sign is tested before the cast, since a negative size would turn into a huge unsigned one.
  if (size < 0 || static_cast<std::size_t>(size) > items.size()) {
    Fail(what, fmt::format("claims {} entries in room for {}", size, items.size()));
  }
  // The backing array can have more slots than entries: with "_size" 3 and four items, the fourth
  // is spare and is dropped here.
  items.resize(static_cast<std::size_t>(size));
  return items;
}

std::vector<std::pair<const Value*, const Value*>> GraphView::Dictionary(const ClassObject& owner,
                                                                         std::string_view member) const {
  const std::string what = What(owner, member);
  const ClassObject& dictionary = ClassAt(Member(owner, member), what);
  std::vector<std::pair<const Value*, const Value*>> entries;
  // An empty dictionary is stored without its pairs.
  if (!dictionary.Member("KeyValuePairs")) return entries;
  for (const Value* pair : Array(dictionary, "KeyValuePairs")) {
    const ClassObject& entry = ClassAt(*pair, what);
    // Pairs keep their stored order, and a repeated key is passed on, not merged. An entry lacking
    // its key or value throws.
    entries.emplace_back(&Member(entry, "key"), &Member(entry, "value"));
  }
  return entries;
}

const Value& GraphView::Member(const ClassObject& owner, std::string_view member) const {
  const Value* v = owner.Member(member);
  if (!v) Fail(What(owner, member), "is missing");
  return *v;
}

const ClassObject& GraphView::ClassAt(const Value& value, std::string_view what) const {
  if (const legacy::Object* object = graph_.Resolve(value)) {
    if (const ClassObject* c = std::get_if<ClassObject>(object)) return *c;
  }
  Fail(what, std::holds_alternative<Null>(value) ? "is null" : "is not an object");
}

const ArrayObject& GraphView::ArrayAt(const Value& value, std::string_view what) const {
  if (const legacy::Object* object = graph_.Resolve(value)) {
    if (const ArrayObject* a = std::get_if<ArrayObject>(object)) return *a;
  }
  Fail(what, std::holds_alternative<Null>(value) ? "is null" : "is not an array");
}

// Callers must pass a `hi` of zero or more, because it is cast to unsigned for the comparison
// below.
std::int64_t GraphView::Integer(const Value& value, std::string_view what, std::int64_t lo,
                                std::int64_t hi) const {
  std::int64_t n = 0;
  if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
    n = *i;
  } else if (const std::uint64_t* u = std::get_if<std::uint64_t>(&value)) {
    // Checked before the cast: the largest uint64 would otherwise become -1 and pass as a valid
    // 32-bit number.
    if (*u > static_cast<std::uint64_t>(hi)) Fail(what, fmt::format("{} is out of range", *u));
    n = static_cast<std::int64_t>(*u);
  } else {
    Fail(what, "is not a whole number");
  }
  if (n < lo || n > hi) Fail(what, fmt::format("{} is out of range", n));
  return n;
}

}  // namespace kestrune::archive::legacy
