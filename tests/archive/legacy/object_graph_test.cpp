/*
 * Feeds hand-written record streams to ReadGraph and checks the object graph or the error that
 * comes back. Small helpers build records as strings, and Stream wraps them in a header, a library
 * declaration and an end record. Object ids tie the records together: the root is 1, and a
 * reference may name a record that comes earlier or later. One test goes a step further and hands
 * a readable graph to GraphView, which must refuse its shape.
 */
#include "archive/legacy/object_graph.h"

#include <gtest/gtest.h>

#include "archive/legacy/graph_view.h"
#include "stream_builder.h"

namespace kestrune::archive::legacy::testing {
namespace {

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// A stream around `body`, whose root object is 1.
std::string Stream(const std::string& body) {
  // The header is a 0 byte and four integers, the first of them the root id. Library 2 is declared
  // ahead of the body because class records there name it.
  return Byte(0) + Le32(1) + Le32(-1) + Le32(1) + Le32(0) + Byte(12) + Le32(2) + TextBytes("Game") + body +
         Byte(11);
}

// A class record with members written as records, without member types.
std::string Untyped(std::int32_t id, const std::string& type,
                    const std::vector<std::pair<std::string, std::string>>& m) {
  // All names come before the library id and the values, so a value can be a record of any length.
  // The id 2 must match the library that Stream declares.
  std::string out = Byte(3) + Le32(id) + TextBytes(type) + Le32(static_cast<std::int32_t>(m.size()));
  for (const auto& [name, value] : m) out += TextBytes(name);
  out += Le32(2);
  for (const auto& [name, value] : m) out += value;
  return out;
}

// The length is written as given and not checked against the elements, which lets a test claim
// more slots than it fills.
std::string ObjectArray(std::int32_t id, std::int32_t length, const std::string& elements) {
  return Byte(16) + Le32(id) + Le32(length) + elements;
}

TEST(ObjectGraphTest, ReferencesMayPointForwardAndFormCycles) {
  // Node 1 refers forward to node 2, which refers back to 1.
  const GraphRead read = ReadGraph(
      Stream(Untyped(1, "Node", {{"next", RefRecord(2)}}) + Untyped(2, "Node", {{"next", RefRecord(1)}})));
  ASSERT_NE(read.graph, nullptr) << read.error;
  const Graph& g = *read.graph;
  const auto& first = std::get<ClassObject>(g.objects.at(1));
  const auto& second = std::get<ClassObject>(*g.Resolve(*first.Member("next")));
  // Comparing addresses shows that the cycle closes on the same object and not on an equal one.
  EXPECT_EQ(g.Resolve(*second.Member("next")), &g.objects.at(1));
}

TEST(ObjectGraphTest, NullRunsFillArrays) {
  // Both forms of a run: one count byte below 256, four bytes beyond.
  const GraphRead read =
      ReadGraph(Stream(ObjectArray(1, 600, NullRun(2) + RefRecord(1) + NullRun(300) + NullRun(297))));
  ASSERT_NE(read.graph, nullptr) << read.error;
  const auto& array = std::get<ArrayObject>(read.graph->objects.at(1));
  // 2 nulls, 1 reference, then 300 and 297 nulls make 600 slots, so the reference sits at index 2.
  ASSERT_EQ(array.elements.size(), 600u);
  EXPECT_TRUE(std::holds_alternative<Ref>(array.elements[2]));
  EXPECT_TRUE(std::holds_alternative<Null>(array.elements[3]));
  EXPECT_TRUE(std::holds_alternative<Null>(array.elements[599]));
}

TEST(ObjectGraphTest, AListThatContainsItselfIsRefusedByTheUpgrade) {
  // The list's _items refers to the list itself instead of an array. Both ids resolve, so the read
  // succeeds, and the error comes only when the view opens the list.
  const GraphRead read = ReadGraph(
      Stream(Untyped(1, "Owner", {{"m", RefRecord(3)}}) +
             Untyped(3, "List", {{"_items", RefRecord(3)}, {"_size", Byte(8) + Byte(8) + Le32(1)}})));
  ASSERT_NE(read.graph, nullptr) << read.error;
  const GraphView view(*read.graph);
  const auto& owner = std::get<ClassObject>(read.graph->objects.at(1));
  EXPECT_THROW(view.List(owner, "m"), UpgradeError);
}

TEST(ObjectGraphTest, DamagedStreamsGiveClearErrors) {
  std::string deep;
  // Each array has one slot and leaves it open, so the next array becomes its element and the 100
  // arrays nest.
  for (int i = 0; i < 100; ++i) deep += ObjectArray(10 + i, 1, "");
  // The error field is a fragment of the expected message. Announced sizes can far exceed the
  // input: the bytes 0xff 0x7f stand for a string of 127 + 127 * 128 = 16383 bytes.
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "1 bytes needed, 0 left"},
      {"no header", Byte(11), "does not start with a header"},
      {"huge primitive array", Stream(Byte(15) + Le32(1) + Le32(0x7fffffff) + Byte(8)), "too many values"},
      {"primitive array beyond the bytes", Stream(Byte(15) + Le32(1) + Le32(1000) + Byte(8)),
       "array of 1000 values"},
      {"huge object array", Stream(ObjectArray(1, 0x7fffffff, NullRun(0x7fffffff))), "too many values"},
      {"null run past the end", Stream(ObjectArray(1, 3, NullRun(4))), "passes the end"},
      {"null run outside an array", Stream(Untyped(1, "A", {{"x", NullRun(2)}})), "outside an array"},
      {"deep nesting", Stream(deep), "nest too deeply"},
      {"dangling reference", Stream(Untyped(1, "A", {{"x", RefRecord(7)}})),
       "object 7 is referenced but never defined"},
      {"object defined twice", Stream(ObjectArray(1, 0, "") + ObjectArray(1, 0, "")),
       "object 1 is defined twice"},
      {"missing root", Stream(ObjectArray(5, 0, "")), "root object 1 is missing"},
      {"member count beyond the bytes", Stream(Byte(3) + Le32(1) + TextBytes("A") + Le32(1000)),
       "member count 1000"},
      {"string longer than the stream", Stream(Byte(6) + Le32(1) + Byte(0xff) + Byte(0x7f)), "bytes needed"},
      {"layout never declared", Stream(Byte(1) + Le32(1) + Le32(44)), "unknown layout of 44"},
      {"undeclared library", Stream(Byte(3) + Le32(1) + TextBytes("A") + Le32(0) + Le32(9)), "library 9"},
      {"bad primitive", Stream(Byte(15) + Le32(1) + Le32(1) + Byte(17)), "unknown primitive type 17"},
      {"bad rank", Stream(Byte(7) + Le32(1) + Byte(0) + Le32(2) + Le32(1) + Le32(1) + Byte(2)),
       "array rank 2"},
      {"trailing bytes", Stream(ObjectArray(1, 0, "")) + "x", "bytes follow the end"},
      {"unknown record", Stream(Byte(21)), "record kind 21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GraphRead read = ReadGraph(c.bytes);
    EXPECT_EQ(read.graph, nullptr);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

}  // namespace
}  // namespace kestrune::archive::legacy::testing
