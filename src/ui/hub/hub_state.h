#pragma once
// What the hub windows read of the player's progress: the saved game's player and tutorial
// sections and the story-level arithmetic over the level table (the current level, its
// chapter, which chapters exist). Every call reads the document held at that moment, so the
// windows never keep a stale section between openings.
#include <cstdint>
#include <functional>
#include <string_view>

#include "archive/schema.h"
#include "core/def/guide_types.h"
#include "core/registry/hook.h"

namespace kestrune::hub {

// The saved game in memory; throws naming what is missing when no archive is held.
GArch::ArchivesData& Doc();
GArch::ArchPlayer& Player();
GArch::ArchGuide& Guide();

// The tutorial chapter, and whether the whole tutorial is done.
int32_t CurGuideId();
bool GuideComplete();
// Whether a flag is above 0 (false for a flag the archive lacks), and setting it without a save.
bool IsEnabled(eEnableUI ui);
void SetEnabled(eEnableUI ui, int32_t value);

// The last story level of the level table: the id of its last row.
int32_t MaxLevelId();
// The current level, never beyond the last one, and its chapter.
int32_t CurLevelId();
int32_t CurChapterId();
// The level table holds the first level of that chapter.
bool CheckChapterID(int32_t chapter);

// The tutorial's check of the steps a window may start; set by the tutorial engine, nothing
// until then.
inline Hook<void(std::string_view window)> GuideCheck{"hub::GuideCheck"};
void CheckExecute(std::string_view window);

}  // namespace kestrune::hub
