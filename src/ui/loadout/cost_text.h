#pragma once
// The price lines of the loadout windows: "need/have" in white, or the need in red when the
// stock falls short.
#include <cstdint>
#include <string>

namespace kestrune::widgets {
class Label;
}

namespace kestrune {

std::string CostText(int32_t need, int64_t have);
void WriteCost(widgets::Label* label, int32_t need, int64_t have);
// "level/max" in white, in red at the maximum.
void WriteLevel(widgets::Label* label, int32_t level, int32_t max);

}  // namespace kestrune
