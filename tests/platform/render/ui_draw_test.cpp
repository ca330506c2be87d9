#include "platform/render/ui_draw.h"

#include <gtest/gtest.h>

namespace kestrune::render {
namespace {

UiDrawList Square(glm::vec2 at, uint32_t rgba = 0xffffffff) {
  const glm::vec2 corners[4] = {at, at + glm::vec2(10, 0), at + glm::vec2(10, 10), at + glm::vec2(0, 10)};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  UiDrawList list;
  list.AddQuad(corners, uvs, rgba, 1, UiShade::Rgba, false, {});
  return list;
}

TEST(SamePicture, DriftUnderTheToleranceDrawsNothingNewAnythingElseDoes) {
  const UiDrawList shown = Square({100, 200});
  struct Case {
    const char* what;
    UiDrawList next;
    bool same;
  };
  UiDrawList two = Square({100, 200});
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  two.AddQuad(corners, corners, 0xffffffff, 1, UiShade::Rgba, false, {});
  const Case cases[] = {
      {"the same list", Square({100, 200}), true},
      {"moved less than the tolerance", Square({100.2f, 199.8f}), true},
      {"moved just past it", Square({100, 200.3f}), false},
      {"another colour", Square({100, 200}, 0xff0000ff), false},
      {"one more quad", two, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SamePicture(shown, c.next, 0.25f), c.same) << c.what;
}

}  // namespace
}  // namespace kestrune::render
