/*
 * Checks how window pixels map to canvas units and how pushed events become per-frame input state.
 * Pixel rows count down from the top while canvas units count up from the bottom. BeginFrame drops
 * what belongs to one frame, such as presses, text and wheel movement, but keeps keys and touches
 * that are still down.
 */
#include "platform/host/input.h"

#include <gtest/gtest.h>

namespace kestrune::host {
namespace {

TEST(CanvasMap, FitsAnyWindow) {
  struct Case {
    int w, h;
    float px, py;          // window pixels
    float cx, cy;          // expected canvas units
    float height, offset;  // expected canvas height and side bar
  };
  for (auto c : std::vector<Case>{
           {1080, 1920, 0, 1920, 0, 0, 1920, 0},             // exact: bottom left
           {540, 960, 540, 0, 1080, 1920, 1920, 0},          // half size: top right
           {540, 1170, 270, 1170, 540, 0, 2340, 0},          // taller phone: canvas grows
           {1920, 1080, 960, 540, 540, 960, 1920, 656.25f},  // landscape: bars at the sides
       }) {
    // For 1920x1080 the height decides: the scale is 1080 / 1920 = 0.5625, the canvas is 1080 *
    // 0.5625 = 607.5 pixels wide, and each bar is (1920 - 607.5) / 2 = 656.25.
    auto m = CanvasMap::ForWindow(c.w, c.h);
    auto p = m.ToCanvas(c.px, c.py);
    EXPECT_FLOAT_EQ(p.x, c.cx) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.y, c.cy) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m.height, c.height);
    EXPECT_FLOAT_EQ(m.offset_x, c.offset);
    auto back = m.ToWindow(p);
    EXPECT_NEAR(back.x, c.px, 1e-3);
    EXPECT_NEAR(back.y, c.py, 1e-3);
  }
}

InputEvent Pointer(InputKind kind, int id, float x, float y) { return InputEvent::Pointer(kind, {x, y}, id); }

TEST(Input, TapWithinOneFrameIsPressedAndReleased) {
  Input in;
  in.BeginFrame();
  in.Push(Pointer(InputKind::PointerDown, 0, 10, 20));
  in.Push(Pointer(InputKind::PointerUp, 0, 12, 20));
  // Press and release are both remembered for the frame, so a quick tap is not lost, while held
  // tells only the state after the last event.
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(12, 20));
  EXPECT_EQ(in.Events().size(), 2u);
  in.BeginFrame();
  EXPECT_FALSE(in.PointerPressed());
  EXPECT_TRUE(in.Events().empty());
}

TEST(Input, TouchesKeysTextAndWheel) {
  Input in;
  in.BeginFrame();
  in.Push(Pointer(InputKind::PointerDown, 0, 1, 1));
  in.Push(Pointer(InputKind::PointerDown, 1, 5, 5));
  in.Push(Pointer(InputKind::PointerMove, 1, 6, 7));
  in.Push(InputEvent::Key(InputKind::KeyDown, 'a'));
  in.Push(InputEvent::Typed("你"));
  in.Push(InputEvent::Typed("好"));
  in.Push(InputEvent::Scroll({0, 1}));
  in.Push(InputEvent::Scroll({0, 1}));
  ASSERT_EQ(in.Touches().size(), 2u);
  EXPECT_EQ(in.Touches()[1].position, glm::vec2(6, 7));
  // The move changed the position only; the start stays where the finger came down.
  EXPECT_EQ(in.Touches()[1].start, glm::vec2(5, 5));
  EXPECT_TRUE(in.KeyPressed('a'));
  EXPECT_EQ(in.Text(), "你好");
  EXPECT_EQ(in.Wheel(), glm::vec2(0, 2));

  in.BeginFrame();
  in.Push(InputEvent::Key(InputKind::KeyDown, 'a', true));
  EXPECT_TRUE(in.KeyHeld('a'));
  EXPECT_FALSE(in.KeyPressed('a'));  // a repeat is not a new press
  EXPECT_EQ(in.Wheel(), glm::vec2(0, 0));
  EXPECT_FALSE(in.Touches()[0].began);

  // Everything held is let go as a release in this frame, so code waiting for a release still gets
  // one.
  in.ReleaseAll();
  EXPECT_TRUE(in.Touches().empty());
  EXPECT_FALSE(in.KeyHeld('a'));
  EXPECT_TRUE(in.KeyReleased('a'));
  EXPECT_TRUE(in.PointerReleased());
}

}  // namespace
}  // namespace kestrune::host
