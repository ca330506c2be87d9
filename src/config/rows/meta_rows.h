#pragma once
// The tutorial's chapters, steps and speakers, the tasks and achievements, and the loot boxes'
// draw pools.
#include "config/fields.h"

namespace kestrune::cfg {

// clang-format off
#define KESTRUNE_GUIDE_CHAPTER_DATA(F) \
  F(int32_t, Id) F(int32_t, NextId)
// clang-format on
KESTRUNE_ROW(GuideChapterData, KESTRUNE_GUIDE_CHAPTER_DATA, Id)

// clang-format off
#define KESTRUNE_GUIDE_DATA(F) \
  F(int32_t, Id) F(int32_t, JumpFlag) F(int32_t, GuideType) F(int32_t, LevelId) \
  F(std::string, WinName) F(StringList, BtnNames) F(int32_t, FaceId) F(int32_t, FaceLocation) \
  F(IntList, Params) F(int32_t, DescId) F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(GuideData, KESTRUNE_GUIDE_DATA, Id)

// clang-format off
#define KESTRUNE_FACE_DATA(F) \
  F(int32_t, Id, "id") F(std::string, Name, "name")
// clang-format on
KESTRUNE_ROW(FaceData, KESTRUNE_FACE_DATA, Id)

// Each entry is {item id, copies in the pool}.
// clang-format off
#define KESTRUNE_DRAW_BOX_DATA(F) \
  F(int32_t, Id, "id") F(IntList, Item1, "item1") F(IntList, Item2, "item2") \
  F(IntList, Item3, "item3") F(IntList, Item4, "item4") F(IntList, Item5, "item5") \
  F(IntList, Item6, "item6") F(IntList, Item7, "item7") F(IntList, Item8, "item8") \
  F(IntList, Item9, "item9") F(IntList, Item10, "item10") F(IntList, Item11, "item11") \
  F(IntList, Item12, "item12") F(IntList, Item13, "item13") F(IntList, Item14, "item14") \
  F(IntList, Item15, "item15") F(IntList, Item16, "item16") F(IntList, Item17, "item17") \
  F(IntList, Item18, "item18") F(IntList, Item19, "item19") F(IntList, Item20, "item20") \
  F(IntList, Item21, "item21")
// clang-format on
KESTRUNE_ROW(DrawBoxData, KESTRUNE_DRAW_BOX_DATA, Id)

// clang-format off
#define KESTRUNE_TASK_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, Param1) F(IntList, Reward1)
// clang-format on
KESTRUNE_ROW(TaskData, KESTRUNE_TASK_DATA, Id)

// clang-format off
#define KESTRUNE_ACHIEVEMENT_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, Param1) F(IntList, Reward1)
// clang-format on
KESTRUNE_ROW(AchievementData, KESTRUNE_ACHIEVEMENT_DATA, Id)

}  // namespace kestrune::cfg
