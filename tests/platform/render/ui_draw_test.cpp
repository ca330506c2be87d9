/*
 * Compares pairs of UI draw lists, the one on screen and the one about to be drawn. SamePicture
 * answers whether the new list may be skipped within a tolerance, and ChangedArea bounds the part
 * that differs. Both tests start from a known list, alter one thing per case and check the answer.
 */
#include "platform/render/ui_draw.h"

#include <array>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace kestrune::render {
namespace {

// Corners run round the quad from its lowest x and y, so a different starting point shifts all
// four by the same amount.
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
  // The second case drifts 0.2 on both axes, about 0.28 in a straight line, yet counts as the same
  // under 0.25: the tolerance holds per axis, not for the distance.
  const Case cases[] = {
      {"the same list", Square({100, 200}), true},
      {"moved less than the tolerance", Square({100.2f, 199.8f}), true},
      {"moved just past it", Square({100, 200.3f}), false},
      {"another colour", Square({100, 200}, 0xff0000ff), false},
      {"one more quad", two, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SamePicture(shown, c.next, 0.25f), c.same) << c.what;
}

TEST(ChangedArea, BoundsWhatMovedOrChangedBothWhereItWasAndIs) {
  UiDrawList shown = Square({100, 200});
  const glm::vec2 corners[4] = {{500, 500}, {520, 500}, {520, 520}, {500, 520}};
  shown.AddQuad(corners, corners, 0xffffffff, 1, UiShade::Rgba, false, {});
  struct Case {
    const char* what;
    std::function<void(UiDrawList&)> change;
    std::optional<glm::vec4> area;
  };
  // An area is x, y, width, height. The square moved by 5 covered y 200 to 210 and now covers 205
  // to 215, so the union is 15 high. A zero area means no change, while nullopt means the lists
  // cannot be matched vertex by vertex, even if the added quad has no size.
  const Case cases[] = {
      {"nothing", [](UiDrawList&) {}, glm::vec4(0)},
      {"the first square moved up by 5",
       [](UiDrawList& l) {
         for (int i = 0; i < 4; ++i) l.vertices[i].position.y += 5;
       },
       glm::vec4(100, 200, 10, 15)},
      {"the second square's colour", [](UiDrawList& l) { l.vertices[5].rgba = 0xff00ff00; },
       glm::vec4(500, 500, 20, 20)},
      {"a quad more",
       [](UiDrawList& l) {
         l.AddQuad(std::array<glm::vec2, 4>{}.data(), std::array<glm::vec2, 4>{}.data(), 0, 1, UiShade::Rgba,
                   false, {});
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    UiDrawList next = shown;
    c.change(next);
    EXPECT_EQ(ChangedArea(shown, next), c.area) << c.what;
  }
}

}  // namespace
}  // namespace kestrune::render
