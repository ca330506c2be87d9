/*
 * Checks how class names from an old archive are matched to the program's own types. BindTypeName
 * rewrites a stored name for a given version, here 6, and IsKnownType judges the bound form, not
 * the stored one.
 */
#include "archive/legacy/type_names.h"

#include <gtest/gtest.h>

#include "stream_builder.h"

namespace kestrune::archive::legacy::testing {
namespace {

const std::string kInt = "System.Int32, StandardTypes, Version=1.0.0.0";
const std::string kGame = ", Kestrune, Version=1.0.0.0";

// The prefix is put on game classes inside arrays and generic arguments too, while system types
// pass unchanged: in the dictionary case System.Int32 stays as it is and ArchLevelInfo becomes
// Version6.ArchLevelInfo.
TEST(TypeNamesTest, StoredNamesBindToTheLegacyNamespace) {
  const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + kInt + "]]";
  const struct {
    std::string stored, bound;
  } cases[] = {
      {"ArchPlayer", "Version6.ArchPlayer"},
      {"ArchClubItem[]", "Version6.ArchClubItem[]"},
      {DictType("System.Int32", "ArchLevelInfo"),
       "System.Collections.Generic.Dictionary`2[[" + kInt + "],[Version6.ArchLevelInfo" + kGame + "]]"},
      {ListType("System.Int32"), ListType("System.Int32")},
      {ListType("System.UInt64"), ListType("System.UInt64")},
      {ListType("MineFieldInfo"), "System.Collections.Generic.List`1[[Version6.MineFieldInfo" + kGame + "]]"},
      {comparer, comparer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BindTypeName(c.stored, 6), c.bound);
    EXPECT_TRUE(IsKnownType(c.bound, 6)) << c.bound;
  }
}

// Well-formed is not enough: a dictionary of two plain ints is refused although List of Int32 is
// known. The last name breaks off after its brackets and must give false as well.
TEST(TypeNamesTest, OnlyTheGamesOwnTypesResolve) {
  for (const std::string& stored :
       {std::string("Weapon"), std::string("System.IO.FileInfo"), DictType("System.Int32", "System.Int32"),
        ListType("Weapon"), std::string("ArchPlayer[x]"),
        std::string("System.Collections.Generic.List`1[[")}) {
    EXPECT_FALSE(IsKnownType(BindTypeName(stored, 6), 6)) << stored;
  }
}

}  // namespace
}  // namespace kestrune::archive::legacy::testing
