/*
 * Registers factories under names and creates objects of a base class from them. The first
 * registry makes its objects without arguments; the second names an int in its template list and
 * passes it from Create to the constructor.
 */
#include "core/registry/type_registry.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

struct Phase {
  virtual ~Phase() = default;
  virtual std::string Name() const = 0;
};
struct Preload : Phase {
  std::string Name() const override { return "preload"; }
};
struct World : Phase {
  explicit World(int level) : level(level) {}
  int level;
  std::string Name() const override { return "world " + std::to_string(level); }
};

TEST(TypeRegistry, CreatesByNameListsSortedAndRejectsUnknownNames) {
  TypeRegistry<Phase> phases;
  EXPECT_TRUE(phases.Register<Preload>("ProcedurePreload"));
  EXPECT_TRUE(phases.Register("ProcedureWorld", [] { return std::make_unique<World>(3); }));
  EXPECT_TRUE(phases.Register<Preload>("ProcedureChangeScene"));
  // A name already taken is refused and the first factory stays, so Create below gives level 3 and
  // not 9.
  EXPECT_FALSE(phases.Register("ProcedureWorld", [] { return std::make_unique<World>(9); }));
  EXPECT_EQ(phases.Names(),
            (std::vector<std::string>{"ProcedureChangeScene", "ProcedurePreload", "ProcedureWorld"}));
  EXPECT_EQ(phases.Create("ProcedureWorld")->Name(), "world 3");
  // An unknown name throws instead of giving null.
  EXPECT_THROW(phases.Create("ProcedureHotUpdate"), std::out_of_range);

  TypeRegistry<Phase, int> worlds;
  worlds.Register<World>("World");
  EXPECT_EQ(worlds.Create("World", 7)->Name(), "world 7");
}

}  // namespace
}  // namespace kestrune
