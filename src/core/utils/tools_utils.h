#pragma once
// Number texts, paths, grid slots and a little vector arithmetic shared by every window and
// battle object. The compact number forms truncate: 12,345 reads 12k, never 12.3k.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace kestrune::ToolsUtils {

// Every amount the game shows: below 10,000 in full, else ten-thousands ("12.3万") and,
// from 100,000,000 on, hundred-millions ("4.5亿"), to one decimal cut rather than rounded.
std::string AmountText(int64_t n);

// The next-to-last piece of a path split at "/" and ".": a file's name without folder or
// extension. Logs an error and gives "" when there are fewer than two pieces.
std::string GetLastName(std::string_view str);

// The grid column of a turret slot: 0 on the station, then one column per ship.
int32_t GetLocation_x(int32_t IndexLocation);

// The angle wrapped into [0, 360).
float ClampAngle(float angle);
// True once `cur` (or `from`) is at `to` in x and z, or `cur` has passed it on the way.
bool CheckArrivePosition(const glm::vec3& from, const glm::vec3& to, const glm::vec3& cur);
glm::vec3 ProjectVectorOnPlane(const glm::vec3& planeNormal, const glm::vec3& vector);
// Degrees between the vectors, negative when otherVector lies clockwise about `normal`.
float SignedVectorAngle(const glm::vec3& referenceVector, const glm::vec3& otherVector,
                        const glm::vec3& normal);

template <class Range>
std::string ListToString(const Range& items) {
  return fmt::format("{}", fmt::join(items, ","));
}
template <class K, class V>
std::string DictionaryToString(const std::map<K, V>& dictionary) {
  std::vector<std::string> entries;
  for (const auto& [k, v] : dictionary) entries.push_back(fmt::format("{{{},{}}}", k, v));
  return ListToString(entries);
}
// A deep copy through the JSON form: only what that form carries survives.
template <class T>
T DepthClone(const T& realObject) {
  return nlohmann::json(realObject).template get<T>();
}

}  // namespace kestrune::ToolsUtils
