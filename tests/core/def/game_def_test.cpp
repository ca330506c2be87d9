/*
 * Compares the analytics property texts and the lookup results of GameDef with literal values. The
 * property builders must give exact JSON text that also parses back, while the lookups are probed
 * at the ends of their tables and just past them.
 */
#include "core/def/game_def.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

TEST(GameDef, AnalyticsPropertiesAreOneMemberObjectsOfStrings) {
  struct Case {
    std::string text;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {GameDef::GetPlayLevelInfo(101), "#PlayLevleID", "101"},
      {GameDef::GetAdInfo(2, 1), "#adType", "2/1"},
      {GameDef::GetPracticeSkillInfo(301, 4), "#Skill", "301/4"},
      {GameDef::GetBuyItemInfo(7), "#BuyItem", "7"},
      {GameDef::GetUserDiamondInfo(-20), "#BuyItem", "-20"},
      {GameDef::GetDrawBoxInfo(3), "#DrawBox", "3"},
  };
  for (const auto& c : cases) {
    // Spacing and quoting count here: (2, 1) must give {"#adType":"2/1"}. The parse below then
    // shows that the value is a JSON string and not a number, even for -20.
    EXPECT_EQ(c.text, std::string("{\"") + c.key + "\":\"" + c.value + "\"}");
    const auto json = nlohmann::json::parse(c.text);
    EXPECT_EQ(json.size(), 1u);
    EXPECT_EQ(json.at(c.key), c.value);
  }
}

TEST(GameDef, LookupsGiveEmptyTextOutsideTheirTables) {
  EXPECT_EQ(GameDef::GetItemBg(0), "Frame_ItemFrame01_n_Gray");
  EXPECT_EQ(GameDef::GetItemBg(7), "Frame_ItemFrame07_n");
  EXPECT_EQ(GameDef::GetItemBg(8), "");
  EXPECT_EQ(GameDef::GetItemBg(-1), "");
  EXPECT_EQ(GameDef::GetItemFrameBg(7), GameDef::GetItemFrameBg(0));
  EXPECT_EQ(GameDef::GetItemFrameBg(6), "Frame_UserPicture_Gold");
  EXPECT_EQ(GameDef::GetItemStar(2), "jstar");
  EXPECT_EQ(GameDef::GetItemStar(0), "");
  EXPECT_EQ(GameDef::GetItemState(3), "Play_Joystick_Icon_Attack_n");
  EXPECT_EQ(GameDef::GetItemState(4), "");
  EXPECT_EQ(GameDef::GetRankIcon(1), "Icon_Badge03_Gold");
  EXPECT_EQ(GameDef::GetRankIcon(2), "Icon_Badge03_Silver");
  EXPECT_EQ(GameDef::GetRankIcon(0), "Icon_Badge03_Bronze");
  EXPECT_EQ(GameDef::GetRankIcon(4), "Icon_Badge03_Bronze");
  EXPECT_EQ(GameDef::GetQualityColor(7), glm::vec4(1.0f));
  EXPECT_EQ(GameDef::GetQualityColor(3), GameDef::ColorPurple);
  // Unlike the text lookups above, the colour lookup throws past its end, so callers need an index
  // in range.
  EXPECT_THROW(GameDef::GetQualityColor(8), std::out_of_range);
  // The name begins with U+200C, a zero-width character, so a comparison with the visible
  // characters alone fails.
  EXPECT_EQ(GameDef::StrStar[0], "\u200C凡器");
}

}  // namespace
}  // namespace kestrune
