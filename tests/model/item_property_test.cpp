/*
 * Checks the value type behind item stats, which sums a prime, an added and a dynamic part. Each
 * part is cut to two decimals when stored, the sum is formed and cut, and a clamp chosen by type
 * limits the result. The cases cover that order, the reset of the bonus parts and the coloured
 * text shown to the player.
 */
#include "model/items/item_property.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(ItemProperty, PartsKeepTwoDecimalsCutTowardZero) {
  struct Case {
    float in, stored;
  };
  // Cutting differs from rounding at 2.999, which becomes 2.99 and not 3, and at -0.567, which
  // moves up to -0.56.
  for (Case c :
       {Case{12.3456f, 12.34f}, {-0.567f, -0.56f}, {2.999f, 2.99f}, {1.005f, 1.0f}, {7.777f, 7.77f}}) {
    ItemProperty p(c.in, c.in, c.in);
    EXPECT_FLOAT_EQ(p.PrimeVal(), c.stored) << c.in;
    EXPECT_FLOAT_EQ(p.AddVal(), c.stored) << c.in;
    EXPECT_FLOAT_EQ(p.DynamicVal(), c.stored) << c.in;
  }
}

TEST(ItemProperty, ClampTypes) {
  struct Case {
    float prime, add;
    int type;
    float min, max, final;
  };
  // In the first case 10 - 9.5 = 0.5 falls below the floor of 0.1 × 10 = 1. In the second the
  // floor 0.055 is returned with its three decimals.
  const Case cases[] = {
      {10, -9.5f, ItemProperty::kPrimeFloor, 0.1f, 0, 1.0f},       // floor relative to the prime part
      {0.55f, -0.5f, ItemProperty::kPrimeFloor, 0.1f, 0, 0.055f},  // the floor is not cut again
      {5, 70, ItemProperty::kRange, 0, 60, 60},
      {5, -10, ItemProperty::kRange, 0, 60, 0},
      {5, 1, ItemProperty::kRange, 20, 10, 10},  // min above max: always max
      {1, -2, ItemProperty::kMax, 0, 4, -1},     // no lower bound
      {1, 2, 9, 0, 0, 3},                        // unknown types do not clamp
  };
  for (const Case& c : cases) {
    ItemProperty p(c.prime, c.add, 0);
    p.SetClampVal(c.type, c.min, c.max);
    EXPECT_FLOAT_EQ(p.FinalVal(), c.final) << c.prime << " " << c.add << " type " << c.type;
  }
}

TEST(ItemProperty, CleaningLeavesThePrimePartClamped) {
  ItemProperty p(0.5f, 0, 0);
  p.SetClampVal(ItemProperty::kRange, 1, 60);
  // Before cleaning the sum is 0.5 + 30 - 4 = 26.5, inside the range. Afterwards only 0.5 is left,
  // so the lower limit of 1 decides the result.
  p.SetAddVal(30);
  p.SetDynamicVal(-4);
  p.CleanAdditionProp();
  EXPECT_EQ(p.AddVal(), 0);
  EXPECT_EQ(p.DynamicVal(), 0);
  EXPECT_FLOAT_EQ(p.FinalVal(), 1);
}

TEST(ItemProperty, SumsInOrderThenCuts) {
  // (prime + addition) + dynamic, then cut: 0.1 + 0.2 lies just above 0.3 in single
  // precision, and 1.1 - 0.01 just below 1.09.
  EXPECT_FLOAT_EQ(ItemProperty(0.1f, 0.2f, 0).FinalVal(), 0.3f);
  // The expected value goes through the same cut, because the difference is not exactly 1.09 and a
  // plain literal could miss by a hundredth.
  EXPECT_FLOAT_EQ(ItemProperty(1.1f, -0.01f, 0).FinalVal(), TruncateTwoDecimals(1.1f - 0.01f));
}

TEST(ItemProperty, RichText) {
  struct Case {
    float prime, add;
    const char* text;
  };
  // The white number is the total and the coloured one the addition with its sign. With no
  // addition the second part disappears, and trailing zeros are not printed.
  const Case cases[] = {
      {1500, 300, "<color=white>1800</color><#0f9680>(+300)</color>"},
      {10, 2.5f, "<color=white>12.5</color><#0f9680>(+2.5)</color>"},
      {10, -2, "<color=white>8</color><#0f9680>(-2)</color>"},
      {10, 0, "<color=white>10</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemProperty(c.prime, c.add, 0).ToString(), c.text);
}

}  // namespace
}  // namespace kestrune
