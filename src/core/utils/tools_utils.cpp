/*
 * Turns amounts and paths into short texts, turret slots into grid columns, and positions and
 * directions into arrival tests and angles. The functions share no state and return their results
 * by value; GetLastName also logs when it fails.
 */
#include "core/utils/tools_utils.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/def/game_def.h"
#include "platform/host/log.h"

namespace kestrune::ToolsUtils {

std::string AmountText(int64_t n) {
  // The smallest int64_t has no positive counterpart, so it is moved up by one before negating;
  // the cut to tenths hides the difference.
  if (n < 0) return n == INT64_MIN ? "-" + AmountText(-(n + 1)) : "-" + AmountText(-n);
  if (n < 10'000) return std::to_string(n);
  // Tenths, cut rather than rounded, so a shown amount is never more than the player has.
  const bool yi = n >= 100'000'000;
  // 12,345 / 1,000 gives 12 tenths, shown as 1.2万; 20,000 gives 20 tenths, shown as 2万 with no
  // decimal.
  const int64_t tenths = n / (yi ? 10'000'000 : 1'000);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10) text += "." + std::to_string(tenths % 10);
  return text + (yi ? "亿" : "万");
}

std::string GetLastName(std::string_view str) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= str.size(); ++i) {
    // The end of the text closes a piece just as a separator does, so "ui/gold.png" yields ui,
    // gold and png, and gold is returned.
    if (i == str.size() || str[i] == '/' || str[i] == '.') {
      if (i > start) pieces.push_back(str.substr(start, i - start));
      start = i + 1;
    }
  }
  if (pieces.size() < 2) {
    log::Error("GetLastName error={}", str);
    return {};
  }
  return std::string(pieces[pieces.size() - 2]);
}

int32_t GetLocation_x(int32_t IndexLocation) {
  if (IndexLocation < GameDef::m_MaxStationTurreNum) return 0;
  return 1 + (IndexLocation - GameDef::m_MaxStationTurreNum) / GameDef::m_MaxShipTurretNum;
}

float ClampAngle(float angle) {
  // fmod keeps the sign of its input: -390 leaves -30, which the next line lifts to 330.
  float a = std::fmod(angle, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

bool CheckArrivePosition(const glm::vec3& from, const glm::vec3& to, const glm::vec3& cur) {
  auto near = [&](const glm::vec3& p) {
    return std::abs(p.x - to.x) < 0.01f && std::abs(p.z - to.z) < 0.01f;
  };
  if (near(from) || near(cur)) return true;
  // Seen from the target, start and current position lie on the same side while the product is
  // positive. From x 0 to x 10, being at x 12 gives -10 * 2 = -20: passed.
  const float dot = (from.x - to.x) * (cur.x - to.x) + (from.z - to.z) * (cur.z - to.z);
  return dot <= 0;
}

glm::vec3 ProjectVectorOnPlane(const glm::vec3& planeNormal, const glm::vec3& vector) {
  // Removes the part of the vector along the normal, which is exact only for a normal of length 1.
  return vector - planeNormal * glm::dot(planeNormal, vector);
}

float SignedVectorAngle(const glm::vec3& referenceVector, const glm::vec3& otherVector,
                        const glm::vec3& normal) {
  const float lengths =
      std::sqrt(glm::dot(referenceVector, referenceVector) * glm::dot(otherVector, otherVector));
  float angle = 0;
  if (lengths >= 1e-15f) {
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cos = std::clamp(glm::dot(referenceVector, otherVector) / lengths, -1.0f, 1.0f);
    angle = std::acos(cos) * 57.29578f;
  }
  return glm::dot(glm::cross(normal, referenceVector), otherVector) < 0 ? -angle : angle;
}

}  // namespace kestrune::ToolsUtils
