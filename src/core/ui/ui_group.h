#pragma once
// The window groups, bottom to top. A group's depth is its value and it draws at depth × 100,
// so a message box (8) is always above a dialog (4).
#include <array>
#include <string_view>

namespace kestrune {

enum class eUIGroup : int { Scene = 0, Wnd, Hud, Wnd2, Dialog, Guide, Mask, Loading, MessageBox, Count };

inline constexpr std::array<std::string_view, 9> kUIGroupNames{"Scene", "Wnd",     "Hud",     "Wnd2",      "Dialog",
                                                               "Guide", "Mask", "Loading", "MessageBox"};

inline std::string_view UIGroupName(eUIGroup g) { return kUIGroupNames.at(static_cast<int>(g)); }

}  // namespace kestrune
