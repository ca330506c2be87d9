/*
 * Sends pointer, text and key input through an Interface to buttons, toggles, sliders, text inputs
 * and links, and checks events, state and looks. Each test lays its boxes out on the fixture's
 * canvas, connects listeners to the fixture's scope and presses at fixed canvas coordinates, so
 * box positions and tap points have to be changed together. One test feeds a batch of host events
 * through Handle instead, to show that they take the same route as the direct calls.
 */
#include "platform/widgets/controls/controls.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/fixture.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/text/label.h"

namespace kestrune::widgets {
namespace {

using testing::AddBox;

// The Interface is given a bare pointer to the root. The declaration order of the members ends the
// scope first, then the Interface, and the canvas last.
class Controls : public ::testing::Test {
 protected:
  Controls() : root(testing::MakeCanvas()) { ui.AddRoot(root.get()); }
  void Tap(glm::vec2 p) {
    ui.PointerDown(p);
    ui.PointerUp(p);
  }
  // The listener keeps a reference to the caller's counter, so the counter must live for as long
  // as the button can be tapped. The button belongs to its node, and the caller only borrows it.
  Button& AddButton(scene::Node& parent, glm::vec2 at, int& clicks) {
    auto& b = AddBox(parent, "Btn", at, {200, 100})->Add<Button>();
    b.on_click.Connect(scope, [&clicks] { ++clicks; });
    return b;
  }

  std::shared_ptr<scene::Node> root;
  Interface ui;
  Scope scope;
};

TEST_F(Controls, TapClicksTheTopMostButton) {
  int below = 0, above = 0;
  // The buttons span 100 to 300 by 100 to 200 and 150 to 350 by 150 to 250, so they overlap around
  // the first tap point.
  AddButton(*root, {100, 100}, below);
  AddButton(*root, {150, 150}, above);
  Tap({160, 160});  // both cover it; the later sibling is on top
  Tap({110, 110});  // only the first
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
  Tap({1000, 1000});
  EXPECT_EQ(above + below, 2);
}

TEST_F(Controls, ReleaseElsewhereIsNoTap) {
  int clicks = 0;
  auto& b = AddButton(*root, {100, 100}, clicks);
  // Pressed state starts with the press and is cleared by the release wherever that lands, but a
  // click needs the release over the button as well.
  ui.PointerDown({150, 150});
  EXPECT_TRUE(b.pressed());
  ui.PointerUp({600, 600});
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(clicks, 0);
  // A press whose release was lost is dropped when the next press comes.
  ui.PointerDown({150, 150});
  ui.PointerDown({900, 900});
  ui.PointerUp({900, 900});
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(clicks, 0);
}

// Hidden lets taps through; disabled and non-interactive keep them and do nothing; a group
// that does not block lets them through to what lies below.
TEST_F(Controls, HiddenDisabledAndNonInteractiveAreThreeStates) {
  // Both buttons lie at the same place, so each tap shows by its counter whether the panel's
  // content took it, swallowed it or let it fall through. The counters run on through the steps
  // and are not reset.
  int below = 0, above = 0;
  AddButton(*root, {100, 100}, below);
  auto* panel = AddBox(*root, "Panel", {0, 0}, {500, 500}, false);
  auto& top = AddButton(*panel, {100, 100}, above);
  auto& group = panel->Add<CanvasGroup>();

  top.SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(below + above, 0) << "a disabled button blocks";

  top.SetInteractable(true);
  group.interactable = false;
  Tap({150, 150});
  EXPECT_EQ(below + above, 0) << "a non-interactive group blocks";

  group.blocks_taps = false;
  Tap({150, 150});
  EXPECT_EQ(below, 1) << "a group that lets taps through";

  // Both flags go back to blocking and interactive, so that hiding the panel is the only thing
  // that can let the next tap through.
  group.blocks_taps = true;
  group.interactable = true;
  panel->SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(below, 2) << "hidden";
  panel->SetActive(true);
  Tap({150, 150});
  EXPECT_EQ(above, 1);
}

TEST_F(Controls, PlainAndTransparentImagesBlock) {
  int clicks = 0;
  AddButton(*root, {100, 100}, clicks);
  auto* cover = AddBox(*root, "Cover", {0, 0}, {500, 500});
  // Being invisible does not let a tap pass; only clearing `tap_target` does, as the second half
  // shows.
  cover->Get<Image>()->color.a = 0;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  cover->Get<Image>()->tap_target = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, TapOnAChildReachesTheButtonAndLooksChange) {
  int clicks = 0;
  auto& b = AddButton(*root, {100, 100}, clicks);
  b.look.pressed = {0.5f, 0.5f, 0.5f, 1};
  // The icon covers 110 to 160 in both directions, so the press at 120 lands on it and has to be
  // passed up to the button.
  AddBox(b.node(), "Icon", {10, 10}, {50, 50});
  ui.PointerDown({120, 120});
  EXPECT_EQ(b.node().Get<Image>()->tint, b.look.pressed);
  ui.PointerMove({600, 600});  // held outside: looks normal again
  EXPECT_EQ(b.node().Get<Image>()->tint, b.look.normal);
  // Leaving the button during a press does not cancel it: coming back before the release still
  // makes a click.
  ui.PointerMove({120, 120});
  ui.PointerUp({120, 120});
  EXPECT_EQ(b.node().Get<Image>()->tint, b.look.normal);
  EXPECT_EQ(clicks, 1);
  b.SetInteractable(false);
  EXPECT_EQ(b.node().Get<Image>()->tint, b.look.disabled);
}

TEST_F(Controls, StatesSwapSprites) {
  // Each sprite has a different texture number, which is how the checks below tell which one is
  // shown.
  Sprites().Add("test/up", Sprite{1});
  Sprites().Add("test/down", Sprite{2});
  Sprites().Add("test/off", Sprite{3});
  auto* n = AddBox(*root, "Btn", {0, 0}, {100, 100});
  n->Get<Image>()->SetSprite("test/up");
  auto& b = n->Add<Button>();
  b.look.pressed_sprite = "test/down";
  b.look.disabled_sprite = "test/off";
  ui.PointerDown({50, 50});
  EXPECT_EQ(n->Get<Image>()->sprite().texture, 2u);
  ui.PointerUp({50, 50});
  EXPECT_EQ(n->Get<Image>()->sprite().texture, 1u);
  b.SetInteractable(false);
  EXPECT_EQ(n->Get<Image>()->sprite().texture, 3u);
  b.SetInteractable(true);
  EXPECT_EQ(n->Get<Image>()->sprite().texture, 1u);
  // A sprite set by code while at rest survives the next press.
  Sprites().Add("test/other", Sprite{4});
  // The release must bring back the sprite that was shown when this press began, number 4, and not
  // the one remembered from the earlier press, number 1.
  n->Get<Image>()->SetSprite("test/other");
  ui.PointerDown({50, 50});
  ui.PointerUp({50, 50});
  EXPECT_EQ(n->Get<Image>()->sprite().texture, 4u);
}

TEST_F(Controls, PressWithoutStateSpritesKeepsTheSprite) {
  Sprites().Add("test/a", Sprite{1});
  Sprites().Add("test/b", Sprite{2});
  auto* n = AddBox(*root, "Btn", {0, 0}, {100, 100});
  n->Get<Image>()->SetSprite("test/a");
  // With no sprite set for any state, the button must leave the image alone. Had the press stored
  // the first sprite, the change of state below would bring it back over the second.
  auto& b = n->Add<Button>();
  ui.PointerDown({50, 50});
  ui.PointerUp({50, 50});
  n->Get<Image>()->SetSprite("test/b");
  b.SetInteractable(false);
  b.SetInteractable(true);
  EXPECT_EQ(n->Get<Image>()->sprite().texture, 2u);
}

TEST_F(Controls, ListenersRunFromASnapshot) {
  auto& b = AddBox(*root, "Btn", {0, 0}, {100, 100})->Add<Button>();
  std::vector<int> ran;
  // Declared before the first listener, which captures it by reference and disconnects it, though
  // it is only assigned afterwards.
  Connection second;
  Connection first = b.on_click.Connect([&] {
    ran.push_back(1);
    second.Disconnect();                                   // skipped: disconnected meanwhile
    b.on_click.Connect(scope, [&] { ran.push_back(3); });  // waits for the next click
  });
  second = b.on_click.Connect([&] { ran.push_back(2); });
  Tap({50, 50});
  // The second listener was disconnected before its turn and the third was connected during the
  // run, so a single click records only the first.
  EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(Controls, ToggleGroupFiresOnlyOnChange) {
  auto* group_node = AddBox(*root, "Tabs", {0, 0}, {1080, 100}, false);
  auto& group = group_node->Add<ToggleGroup>();
  std::vector<std::string> events;
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    auto& t = AddBox(*group_node, "Tab" + std::to_string(i), {i * 200.f, 0}, {200, 100})->Add<Toggle>();
    // Makes the toggle look for its group on the parent node, so the three exclude one another
    // without being listed anywhere.
    t.in_parent_group = true;
    t.on_change.Connect(scope,
                        [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tabs.push_back(&t);
  }
  Tap({50, 50});
  Tap({50, 50});  // already on, and the group may not be all off: nothing
  Tap({250, 50});
  tabs[2]->SetOn(true);  // from code, too
  tabs[2]->SetOn(true);
  // The tab that goes off reports before the one that comes on: the tap on the second gives 0- and
  // then 1+. Setting the third from code gives 1- and 2+, and repeating that gives nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "1+", "1-", "2+"}));
  EXPECT_EQ(group.OnToggle(), tabs[2]);

  events.clear();
  // With this set, a tap on the tab that is on turns it off, and the group then has none.
  group.allow_all_off = true;
  Tap({450, 50});
  EXPECT_EQ(events, (std::vector<std::string>{"2-"}));
  EXPECT_EQ(group.OnToggle(), nullptr);
  // Changes the state but fires no event, so the list still holds the single entry from before.
  tabs[0]->SetOnSilently(true);
  EXPECT_TRUE(events.size() == 1 && tabs[0]->is_on());
}

TEST_F(Controls, ToggleMarkAndKnobFollowTheState) {
  auto* n = AddBox(*root, "Switch", {0, 0}, {200, 100});
  auto* mark = AddBox(*n, "Mark", {0, 0}, {50, 50});
  auto* knob = AddBox(*n, "Knob", {-30, 0}, {40, 40});
  auto& t = n->Add<Toggle>();
  t.mark.SetPath("Mark");
  t.knob.SetPath("Knob");
  // Applies the off looks to the mark and knob whose paths were just set, without firing an event.
  t.SetOnSilently(false);
  EXPECT_FALSE(mark->active_self());
  EXPECT_EQ(knob->position.x, -30);
  Tap({100, 50});
  EXPECT_TRUE(t.is_on());
  EXPECT_TRUE(mark->active_self());
  // The knob's on position is its laid-out x with the sign turned, so -30 becomes 30 and no second
  // position needs to be given.
  EXPECT_EQ(knob->position.x, 30);
  t.SetOn(false);
  EXPECT_EQ(knob->position.x, -30);
}

TEST_F(Controls, SliderFollowsThePointerAndKeepsItsDrag) {
  // The track runs from 100 to 500, so the press at 200 is a quarter of the way: 2.5 of 10,
  // rounded to 3. A move to 210 gives 2.75, again 3, and 500 gives 10 even though the pointer has
  // by then left the slider vertically.
  auto* n = AddBox(*root, "Volume", {100, 100}, {400, 50});
  auto* fill = AddBox(*n, "Fill", {0, 0}, {0, 50});
  fill->Get<Rect>()->anchor_max = {0, 1};
  auto& s = n->Add<Slider>();
  s.fill = fill;
  s.min = 0;
  s.max = 10;
  s.whole_numbers = true;
  std::vector<float> values;
  s.on_change.Connect(scope, [&](float v) { values.push_back(v); });
  // A slider inside a scroll view still takes the drag itself.
  ui.PointerDown({200, 120});
  ui.PointerMove({210, 120});  // rounds to the same value: no event
  ui.PointerMove({500, 400});
  ui.PointerUp({500, 400});
  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  EXPECT_FLOAT_EQ(fill->Get<Rect>()->anchor_max.x, 1);
  // Values set from code are held within the range, so -5 becomes the minimum.
  s.SetValue(-5);
  EXPECT_EQ(s.value(), 0);
}

TEST_F(Controls, TextInputTakesTextWhileFocused) {
  auto* n = AddBox(*root, "Code", {100, 100}, {600, 100});
  auto* shown = AddBox(*n, "Text", {0, 0}, {600, 100}, false);
  auto& label = shown->Add<Label>();
  auto& input = n->Add<TextInput>();
  input.text_node.SetPath("Text");
  // The limit counts characters, not bytes: the first text typed below is exactly four characters,
  // although one of them takes several bytes.
  input.max_chars = 4;
  std::string ended;
  input.on_end_edit.Connect(scope, [&](const std::string& s) { ended = s; });
  ui.Text("lost");  // nothing focused yet
  Tap({200, 150});
  EXPECT_EQ(ui.focused(), n);
  ui.Text("码<u>");
  EXPECT_EQ(input.text(), "码<u>");
  // The bar at the end is the caret, which is drawn in the label but is not part of the input's
  // text. Rich text is off so that a typed tag shows as it is.
  EXPECT_EQ(label.text(), "码<u>|");
  EXPECT_FALSE(label.rich);
  ui.KeyDown(Key::Backspace);
  ui.KeyDown(Key::Backspace);
  EXPECT_EQ(input.text(), "码<");
  // After two deletions there is room for two more, so the part that fits is kept and the rest
  // dropped, rather than the whole string being refused.
  ui.Text("abc");  // only four characters fit
  EXPECT_EQ(input.text(), "码<ab");
  Tap({900, 900});  // a tap elsewhere ends the edit
  EXPECT_EQ(ui.focused(), nullptr);
  EXPECT_EQ(ended, "码<ab");
}

// The host's events drive the same routing: only the first pointer, keys by their codes.
TEST_F(Controls, HostEventsTapAndType) {
  using host::InputEvent;
  using host::InputKind;
  int clicks = 0;
  AddButton(*root, {100, 100}, clicks);
  auto* n = AddBox(*root, "Name", {100, 500}, {600, 100});
  auto& input = n->Add<TextInput>();
  host::Input frame;
  // The first tap comes from pointer 1 and must be ignored, or the count would be 2. The events
  // are handled in order within one frame, so the tap on the input has to focus it before the
  // typed text arrives, and Return then ends the edit.
  for (auto& e : {InputEvent::Pointer(InputKind::PointerDown, {150, 150}, 1),
                  InputEvent::Pointer(InputKind::PointerUp, {150, 150}, 1),
                  InputEvent::Pointer(InputKind::PointerDown, {150, 150}),
                  InputEvent::Pointer(InputKind::PointerUp, {150, 150}),
                  InputEvent::Pointer(InputKind::PointerDown, {200, 550}),
                  InputEvent::Pointer(InputKind::PointerUp, {200, 550}), InputEvent::Typed("玉ab"),
                  InputEvent::Key(InputKind::KeyDown, SDLK_BACKSPACE),
                  InputEvent::Key(InputKind::KeyDown, SDLK_RETURN)})
    frame.Push(e);
  ui.Handle(frame);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input.text(), "玉a");
  EXPECT_EQ(ui.focused(), nullptr);
}

TEST_F(Controls, LinksInTextAreTappable) {
  auto* n = AddBox(*root, "Terms", {0, 0}, {1080, 100}, false);
  auto& label = n->Add<Label>();
  label.SetText("请阅读<link=terms><u>用户协议</u></link>");
  std::vector<std::string> tapped;
  label.on_link.Connect(scope, [&](const std::string& id) { tapped.push_back(id); });
  // The tappable areas come from laying the text out, so Layout has to run before the taps. With
  // these widths the link spans 96 to 224: x = 50 misses it and x = 150 hits.
  testing::FixedMetrics metrics;
  label.Layout(metrics, {1080, 100});  // as drawn: 请阅读 is 96 wide, the link 128
  EXPECT_EQ(label.links(), (std::vector<std::string>{"terms"}));
  Tap({50, 50});
  Tap({150, 50});
  Tap({150, 95});  // above the line
  EXPECT_EQ(tapped, (std::vector<std::string>{"terms"}));
}

}  // namespace
}  // namespace kestrune::widgets
