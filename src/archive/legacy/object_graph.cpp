/*
 * Parses the binary stream that .NET serialization writes and builds a flat table of objects by
 * id. ReadGraph runs a Reader once over the bytes. Object records are read recursively, since a
 * member or array element may hold a further object, and each finished object is stored in the
 * graph while the place it was found keeps a Ref. Class layouts and library names are remembered,
 * as later records refer back to them. References are checked only after the last record. A fault
 * in the stream is thrown as ReadError, which ReadGraph turns into error text.
 */
#include "archive/legacy/object_graph.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace kestrune::archive::legacy {
namespace {

// Records nest only a few levels in a saved game; a deeper stream is damaged or hostile and
// would otherwise exhaust the stack.
constexpr int kMaxDepth = 64;
// Null runs let a few bytes declare a huge array, and a byte of input can become a member
// name or a library entry many times its size, so the values, names and libraries of the
// whole graph are bounded too. A saved game holds a few thousand.
constexpr std::size_t kMaxValues = std::size_t{1} << 18;

enum RecordKind : std::uint8_t {
  kStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kNullMultiple256 = 13,
  kNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Says how a member or element is written: kPrimitive values stand bare in the stream, while every
// other kind, primitive arrays included, arrives as a record with its own kind byte.
enum BinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

enum PrimitiveType : std::uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
};

// Array shapes; the offset forms carry lower bounds, which are read and not kept.
enum ArrayShape : std::uint8_t {
  kOneDimension = 0,
  kJagged = 1,
  kRectangular = 2,
  kOneDimensionOffset = 3,
  kJaggedOffset = 4,
  kRectangularOffset = 5,
};

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A class layout with the member types that say how each value is written. Layouts of the
// untyped class records write every value as a record of its own.
struct TypedLayout {
  // Shared by every object read with this layout, so a thousand objects of one class hold one list
  // of member names.
  std::shared_ptr<const ClassLayout> layout;
  std::vector<std::uint8_t> kinds;       // BinaryType per member
  std::vector<std::uint8_t> primitives;  // PrimitiveType per member, where the kind is one
};

// Good for one Read, which moves the graph out at the end. It views the bytes without copying
// them, so they must stay in place while it runs. pos_ never passes the end, and Left relies on
// that for its unsigned subtraction.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::unique_ptr<Graph> Read() {
    graph_ = std::make_unique<Graph>();
    if (U8() != kStreamHeader) Fail("the stream does not start with a header");
    graph_->root = I32();
    I32();  // header id, used only by remoting messages
    const std::int32_t major = I32();
    const std::int32_t minor = I32();
    if (major != 1 || minor != 0) Fail(fmt::format("unknown stream version {}.{}", major, minor));
    for (;;) {
      const std::uint8_t kind = U8();
      if (kind == kMessageEnd) break;
      if (kind == kLibrary) {
        Library();
        continue;
      }
      if (!IsObjectRecord(kind)) Fail(fmt::format("record kind {} where an object was expected", kind));
      ObjectRecord(kind, 0);
    }
    if (pos_ != bytes_.size()) Fail("bytes follow the end of the stream");
    // Has to wait until the end, because a reference may come earlier in the stream than the
    // object it names.
    CheckReferences();
    return std::move(graph_);
  }

 private:
  // Being noreturn lets callers such as Primitive end in Fail without a return value. pos_ is the
  // byte after the last one read, not the start of the faulty record.
  [[noreturn]] void Fail(std::string_view what) const {
    throw ReadError(fmt::format("at byte {}: {}", pos_, what));
  }

  std::size_t Left() const { return bytes_.size() - pos_; }

  void Need(std::size_t n) {
    if (n > Left()) Fail(fmt::format("{} bytes needed, {} left", n, Left()));
  }

  template <class T>
  T Fixed() {
    Need(sizeof(T));
    // The stream is little-endian; assemble the value byte by byte so the host order
    // does not matter.
    std::uint64_t raw = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      raw |= std::uint64_t{static_cast<std::uint8_t>(bytes_[pos_ + i])} << (8 * i);
    }
    pos_ += sizeof(T);
    if constexpr (sizeof(T) == 8) {
      T value;
      std::memcpy(&value, &raw, sizeof value);
      return value;
    } else {
      using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                      std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>;
      // The value is first narrowed to an unsigned integer of its own width; copying the leading
      // bytes of the 64-bit raw would pick the wrong end on a big-endian host. Copying bits also
      // keeps floats and negative numbers exact.
      const auto bits = static_cast<Bits>(raw);
      T value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }

  std::uint8_t U8() { return Fixed<std::uint8_t>(); }
  std::int32_t I32() { return Fixed<std::int32_t>(); }

  // A count of things that each take at least `min_bytes` of what is left.
  std::int32_t Count(std::string_view what, std::size_t min_bytes) {
    const std::int32_t n = I32();
    if (n < 0) Fail(fmt::format("negative {} {}", what, n));
    // Dividing what is left avoids a product that could overflow: with 10 bytes left and 4 per
    // item, at most 2 items pass. Array lengths are read with a minimum of 0 and skip this test,
    // because a null run can stand for more elements than it has bytes.
    if (min_bytes > 0 && static_cast<std::size_t>(n) > Left() / min_bytes) {
      Fail(fmt::format("{} {} exceeds the {} bytes left", what, n, Left()));
    }
    return n;
  }

  // A string with its length in seven-bit groups, low group first.
  std::string Text() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length takes more than five bytes");
      const std::uint8_t b = U8();
      // Each byte adds seven bits, and its top bit says that another follows. The bytes ac 02 give
      // 0x2c + (2 << 7) = 300.
      length |= std::uint32_t{b & 0x7fu} << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
      Fail("string too long");
    Need(length);
    std::string text(bytes_.substr(pos_, length));
    pos_ += length;
    return text;
  }

  void Library() {
    Spend(1);
    const std::int32_t id = I32();
    libraries_[id] = Text();
  }

  std::string LibraryName(std::int32_t id) {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(fmt::format("library {} is not declared", id));
    return it->second;
  }

  static bool IsPrimitive(std::uint8_t type) { return type >= kBoolean && type <= kUInt64 && type != 4; }

  std::uint8_t PrimitiveTypeCode() {
    const std::uint8_t type = U8();
    if (!IsPrimitive(type)) Fail(fmt::format("unknown primitive type {}", type));
    return type;
  }

  // Widens each number to 64 bits or to double, signed and unsigned kept apart, so consumers meet
  // few kinds of Value. Characters and decimals become text. Time spans and dates stay raw 64-bit
  // numbers.
  Value Primitive(std::uint8_t type) {
    switch (type) {
      case kBoolean:
        return U8() != 0;
      case kByte:
        return std::uint64_t{U8()};
      case kSByte:
        return std::int64_t{Fixed<std::int8_t>()};
      case kChar:
        return Char();
      case kDecimal:
        return Text();
      case kDouble:
        return Fixed<double>();
      case kSingle:
        return double{Fixed<float>()};
      case kInt16:
        return std::int64_t{Fixed<std::int16_t>()};
      case kInt32:
        return std::int64_t{I32()};
      case kInt64:
      case kTimeSpan:
      case kDateTime:
        return Fixed<std::int64_t>();
      case kUInt16:
        return std::uint64_t{Fixed<std::uint16_t>()};
      case kUInt32:
        return std::uint64_t{Fixed<std::uint32_t>()};
      case kUInt64:
        return Fixed<std::uint64_t>();
      default:
        Fail(fmt::format("unknown primitive type {}", type));
    }
  }

  // One character in UTF-8: its first byte tells how many follow.
  std::string Char() {
    const std::uint8_t first = U8();
    // A first byte of 0x41 stands alone, 0xc3 takes one more, 0xe2 two and 0xf0 three.
    const std::size_t extra = first < 0x80 ? 0 : first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : 1;
    Need(extra);
    std::string c(1, static_cast<char>(first));
    c.append(bytes_.substr(pos_, extra));
    pos_ += extra;
    return c;
  }

  void Spend(std::size_t values) {
    // values_ never exceeds kMaxValues, so the subtraction cannot wrap.
    if (values > kMaxValues - values_) Fail("the graph holds too many values");
    values_ += values;
  }

  // Must list the same kinds that ObjectRecord handles, whose default branch takes whatever is
  // left for a single array of objects or strings.
  static bool IsObjectRecord(std::uint8_t kind) {
    switch (kind) {
      case kClassWithId:
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
      case kObjectString:
      case kBinaryArray:
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // One record where a value is expected. A null run is allowed only among array elements,
  // where `null_run` receives its length.
  Value RecordValue(int depth, std::int32_t* null_run) {
    if (depth > kMaxDepth) Fail("records nest too deeply");
    for (;;) {
      const std::uint8_t kind = U8();
      switch (kind) {
        case kLibrary:
          Library();
          continue;
        case kMemberPrimitiveTyped:
          return Primitive(PrimitiveTypeCode());
        case kMemberReference:
          return Ref{I32()};
        case kObjectNull:
          return Null{};
        case kNullMultiple256:
        case kNullMultiple: {
          if (!null_run) Fail("a run of nulls outside an array");
          const std::int32_t n = kind == kNullMultiple256 ? std::int32_t{U8()} : I32();
          // Zero is refused because RecordElements takes a run of 0 to mean that one ordinary
          // value was read.
          if (n <= 0) Fail(fmt::format("a run of {} nulls", n));
          *null_run = n;
          return Null{};
        }
        default:
          if (!IsObjectRecord(kind)) Fail(fmt::format("record kind {} where a value was expected", kind));
          // A nested object goes into the graph under its id, and only a Ref to it is left in the
          // member or element. This keeps the graph flat and makes shared and inline objects look
          // alike.
          return Ref{ObjectRecord(kind, depth)};
      }
    }
  }

  std::int32_t ObjectRecord(std::uint8_t kind, int depth) {
    switch (kind) {
      case kClassWithId: {
        const std::int32_t id = I32();
        const std::int32_t metadata = I32();
        // metadata is the id of an earlier object whose class record carried the names and types;
        // this record brings only values.
        const auto it = layouts_.find(metadata);
        if (it == layouts_.end())
          Fail(fmt::format("object {} reuses the unknown layout of {}", id, metadata));
        const TypedLayout layout = it->second;  // a copy: reading the members may add layouts
        return ClassValues(id, layout, depth);
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
        return ClassRecord(kind, depth);
      case kObjectString: {
        const std::int32_t id = I32();
        Spend(1);
        Store(id, StringObject{Text()});
        return id;
      }
      case kBinaryArray:
        return BinaryArray(depth);
      case kArraySinglePrimitive: {
        const std::int32_t id = I32();
        const std::int32_t length = Count("array length", 0);
        return PrimitiveElements(id, {length}, PrimitiveTypeCode());
      }
      default: {  // single arrays of objects or of strings
        const std::int32_t id = I32();
        const std::int32_t length = Count("array length", 0);
        return RecordElements(id, {length}, depth);
      }
    }
  }

  std::int32_t ClassRecord(std::uint8_t kind, int depth) {
    const std::int32_t id = I32();
    auto layout = std::make_shared<ClassLayout>();
    layout->type = Text();
    const std::int32_t count = Count("member count", 1);
    Spend(count);  // names, types and values each cost about as much memory as a value
    layout->members.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) layout->members.push_back(Text());
    TypedLayout typed;
    typed.kinds.assign(count, kObject);
    typed.primitives.assign(count, 0);
    const bool with_types = kind == kSystemClassWithMembersAndTypes || kind == kClassWithMembersAndTypes;
    if (with_types) {
      Need(count);
      // All kind bytes come first and the extra information for them follows in a second pass, so
      // the loops cannot be joined.
      for (std::int32_t i = 0; i < count; ++i) {
        typed.kinds[i] = U8();
        if (typed.kinds[i] > kPrimitiveArray) Fail(fmt::format("unknown member type {}", typed.kinds[i]));
      }
      for (std::int32_t i = 0; i < count; ++i) {
        switch (typed.kinds[i]) {
          case kPrimitive:
          case kPrimitiveArray:
            typed.primitives[i] = PrimitiveTypeCode();
            break;
          case kSystemClass:
            Text();
            break;
          case kClass:
            Text();
            I32();  // the class's library; its own record names it again
            break;
          default:
            break;
        }
      }
    }
    const bool system = kind == kSystemClassWithMembers || kind == kSystemClassWithMembersAndTypes;
    layout->library = system ? std::string() : LibraryName(I32());
    typed.layout = std::move(layout);
    // Registered before the values are read, because a member may be another object of the same
    // class that refers to this layout by id.
    layouts_[id] = typed;
    return ClassValues(id, typed, depth);
  }

  std::int32_t ClassValues(std::int32_t id, const TypedLayout& typed, int depth) {
    const std::size_t count = typed.kinds.size();
    // A class record has already paid for its names in ClassRecord; this pays for the values,
    // which records reusing a layout bring too.
    Spend(count);
    ClassObject object{typed.layout, {}};
    object.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // The values end up in member order and equal in number to the names, which Member needs to
      // index one by the other. The null pointer forbids runs of nulls here.
      object.values.push_back(typed.kinds[i] == kPrimitive ? Primitive(typed.primitives[i])
                                                           : RecordValue(depth + 1, nullptr));
    }
    Store(id, std::move(object));
    return id;
  }

  std::int32_t BinaryArray(int depth) {
    const std::int32_t id = I32();
    const std::uint8_t shape = U8();
    if (shape > kRectangularOffset) Fail(fmt::format("unknown array shape {}", shape));
    const std::int32_t rank = Count("array rank", 4);
    const bool rectangular = shape == kRectangular || shape == kRectangularOffset;
    if (rank == 0 || (!rectangular && rank != 1))
      Fail(fmt::format("array rank {} for shape {}", rank, shape));
    std::vector<std::int32_t> lengths(rank);
    for (std::int32_t& n : lengths) n = Count("array length", 0);
    // Relies on the offset shapes being the last three of ArrayShape. The bounds are read only to
    // reach the element type behind them.
    if (shape >= kOneDimensionOffset) {
      Need(4 * static_cast<std::size_t>(rank));
      for (std::int32_t i = 0; i < rank; ++i) I32();
    }
    const std::uint8_t element = U8();
    if (element > kPrimitiveArray) Fail(fmt::format("unknown element type {}", element));
    std::uint8_t primitive = 0;
    if (element == kPrimitive || element == kPrimitiveArray) primitive = PrimitiveTypeCode();
    if (element == kSystemClass) Text();
    if (element == kClass) {
      Text();
      I32();
    }
    if (element == kPrimitive) return PrimitiveElements(id, std::move(lengths), primitive);
    return RecordElements(id, std::move(lengths), depth);
  }

  // The element count of an array; the product is checked before it can overflow.
  std::size_t Total(const std::vector<std::int32_t>& lengths) {
    std::size_t total = 1;
    for (const std::int32_t n : lengths) {
      // For 1024 by 1024 the second step compares 1024 with 262144 / 1024 = 256 and fails before
      // multiplying. A length of 0 skips the division and makes the total 0.
      if (n != 0 && total > kMaxValues / static_cast<std::size_t>(n)) Fail("the array holds too many values");
      total *= static_cast<std::size_t>(n);
    }
    return total;
  }

  std::int32_t PrimitiveElements(std::int32_t id, std::vector<std::int32_t> lengths, std::uint8_t type) {
    ArrayObject array{std::move(lengths), {}};
    const std::size_t total = Total(array.lengths);
    // Every primitive takes at least one byte, so the count is checked before anything
    // is allocated.
    if (total > Left()) Fail(fmt::format("array of {} values in {} bytes", total, Left()));
    Spend(total);
    array.elements.reserve(total);
    for (std::size_t i = 0; i < total; ++i) array.elements.push_back(Primitive(type));
    Store(id, std::move(array));
    return id;
  }

  std::int32_t RecordElements(std::int32_t id, std::vector<std::int32_t> lengths, int depth) {
    ArrayObject array{std::move(lengths), {}};
    const std::size_t total = Total(array.lengths);
    // Paid before resizing, so an outsized length fails without allocating.
    Spend(total);
    array.elements.resize(total);
    for (std::size_t i = 0; i < total;) {
      std::int32_t run = 0;
      Value value = RecordValue(depth + 1, &run);
      if (run == 0) {
        array.elements[i++] = std::move(value);
      } else if (static_cast<std::size_t>(run) > total - i) {
        Fail(fmt::format("a run of {} nulls passes the end of an array of {}", run, total));
      } else {
        // A run only moves the index on, leaving those elements as resize made them. In an array
        // of 5, one value and a run of 3 take i to 4, and one more value is still read.
        i += static_cast<std::size_t>(run);
      }
    }
    Store(id, std::move(array));
    return id;
  }

  void Store(std::int32_t id, Object object) {
    // emplace keeps an existing entry and reports failure, so a second definition is an error and
    // never replaces the first.
    if (!graph_->objects.emplace(id, std::move(object)).second)
      Fail(fmt::format("object {} is defined twice", id));
  }

  void CheckReferences() const {
    if (!graph_->objects.count(graph_->root)) {
      throw ReadError(fmt::format("the root object {} is missing", graph_->root));
    }
    const auto check = [this](const std::vector<Value>& values) {
      for (const Value& v : values) {
        const Ref* ref = std::get_if<Ref>(&v);
        if (ref && !graph_->objects.count(ref->id)) {
          throw ReadError(fmt::format("object {} is referenced but never defined", ref->id));
        }
      }
    };
    // Strings hold no values and need no check. Once this passes, Resolve finds the object of
    // every Ref in the graph.
    for (const auto& [id, object] : graph_->objects) {
      if (const auto* c = std::get_if<ClassObject>(&object)) check(c->values);
      if (const auto* a = std::get_if<ArrayObject>(&object)) check(a->elements);
    }
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t values_ = 0;
  std::unique_ptr<Graph> graph_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::unordered_map<std::int32_t, TypedLayout> layouts_;
};

}  // namespace

const Value* ClassObject::Member(std::string_view name) const {
  const std::vector<std::string>& names = layout->members;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  // Tried only when no exact name matches: .NET writes an inherited private field as the base
  // class, a plus sign and the field. Asked for Num, ArchItem+Num matches since the character at
  // 12 - 3 - 1 = 8 is the plus, while MaxNum does not. The size test keeps that index from going
  // below zero.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    if (n.size() > name.size() && n.ends_with(name) && n[n.size() - name.size() - 1] == '+')
      return &values[i];
  }
  return nullptr;
}

// Gives null for a value that is no reference, as well as for an unknown id. The pointer leads
// into the graph and is good only while the graph lives.
const Object* Graph::Resolve(const Value& value) const {
  const Ref* ref = std::get_if<Ref>(&value);
  if (!ref) return nullptr;
  const auto it = objects.find(ref->id);
  return it == objects.end() ? nullptr : &it->second;
}

// Catches ReadError only, so other exceptions such as a failed allocation reach the caller. On
// failure the graph is null and the error says why.
GraphRead ReadGraph(std::string_view bytes) {
  try {
    return {Reader(bytes).Read(), {}};
  } catch (const ReadError& e) {
    return {nullptr, e.what()};
  }
}

}  // namespace kestrune::archive::legacy
