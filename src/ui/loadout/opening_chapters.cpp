/*
 * Finds the story chapter in which a tutorial handler runs by walking the guide tables in play
 * order, and words it for a padlock plate.
 */
#include "ui/loadout/opening_chapters.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "config/tables.h"
#include "core/def/guide_types.h"

namespace kestrune {

int32_t ChapterRunning(const cfg::Tables& tables, int32_t handler) {
  if (handler == 0) return 1;
  const auto& chapters = tables.TbGuideChapterData();
  if (chapters.DataList().empty()) return 0;
  int32_t level = 0;
  std::set<int32_t> seen;
  // NextId -1 ends the chain, and the set stops a chain that loops back.
  for (int32_t chapter = chapters.DataList().front().Id; chapter != -1 && seen.insert(chapter).second;) {
    // Chapter 12 has steps 1200, 1201 and so on, up to the first missing id.
    for (int32_t id = chapter * 100; const auto* step = tables.TbGuideData().GetOrDefault(id); ++id) {
      // The highest level so far counts: after 305, a step at 210 still gives chapter 3.
      level = std::max(level, step->LevelId);
      if (step->GuideType == static_cast<int32_t>(eGuideType::Execute) && !step->Params.empty() &&
          step->Params[0] == handler)
        return std::max(1, level / 100);
    }
    const auto* row = chapters.GetOrDefault(chapter);
    chapter = row ? row->NextId : -1;
  }
  return 0;
}

std::string OpensInChapterText(const cfg::Tables& tables, int32_t handler) {
  const int32_t chapter = ChapterRunning(tables, handler);
  return chapter > 0 ? fmt::format("第{}章开放", chapter) : "尚未开放";
}

}  // namespace kestrune
