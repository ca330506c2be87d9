#pragma once
// The names under which the classes of a version-6 archive are known. The game keeps the
// legacy classes in the namespace "Version<version>."; the stream stored them without one,
// beside the standard collection types, which keep their names.
#include <string>
#include <string_view>

namespace kestrune::archive::legacy {

inline constexpr int kLegacyVersion = 6;

// The name a stored type name binds to. Dictionary and pair names get the namespace before
// their second type argument, list names before their argument unless it is an int or a
// ulong, equality comparers stay as they are and every other name gets it in front.
std::string BindTypeName(std::string_view stored, int version);

// Whether a bound name is a type the game knows: a legacy class or enumeration, an array
// of one, or one of the standard collection types over such arguments.
bool IsKnownType(std::string_view bound, int version);

}  // namespace kestrune::archive::legacy
