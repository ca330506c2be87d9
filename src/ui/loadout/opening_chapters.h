#pragma once
// The story chapters in which the station's closed places open. The tutorial opens them with
// numbered script steps (a row of turret sites, a pair of ship berths), and a step runs once
// the player reaches the level its tutorial chapter waits for, so a padlock plate reads its
// chapter from the tutorial's tables instead of keeping a number of its own.
#include <array>
#include <cstdint>
#include <string>

namespace kestrune {

namespace cfg {
class Tables;
}

// The script handlers that open each row of turret sites (0: the row a new game opens) and
// each pair of ship berths, first to last.
inline constexpr std::array<int32_t, 3> kSiteRowHandlers{0, 2401, 2901};
inline constexpr std::array<int32_t, 4> kBerthPairHandlers{3401, 3601, 4001, 4200};

// The story chapter in which the tutorial runs `handler`: that of the highest level its steps
// have waited for by then, in the order it plays its chapters; 1 for handler 0, and 0 when no
// step runs it.
int32_t ChapterRunning(const cfg::Tables& tables, int32_t handler);
// The words of a padlock plate over what `handler` opens: "第3章开放".
std::string OpensInChapterText(const cfg::Tables& tables, int32_t handler);

}  // namespace kestrune
