/*
 * Builds small scenes in memory and checks how nodes are found, labelled, emptied, wired to
 * toggles and animated, along with enum and date parsing. Tests that need nodes own a
 * scene::Stage, and the nodes live no longer than it does. Time never passes by itself here: child
 * removal completes when the loop's frame end is run by hand, and the animation moves only through
 * stage.Update. Listener lifetimes follow Scope objects, so where a Scope is declared is part of
 * what the toggle test checks.
 */
#include "core/utils/node_utils.h"

#include <array>

#include <gtest/gtest.h>

#include "core/utils/enum_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/ui_texture_animation.h"
#include "platform/async/loop.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"

namespace kestrune {
namespace {

using scene::Node;

TEST(FindDeepTransform, ADirectChildWinsThenTheFirstSubtree) {
  scene::Stage stage;
  Node* root = stage.NewRoot("Win");
  Node* a = root->NewChild("A");
  Node* deep = a->NewChild("Target");
  Node* b = root->NewChild("B");
  Node* in_b = b->NewChild("Other")->NewChild("Mark");
  Node* direct = root->NewChild("Target");
  // A comes before the direct child and holds a Target too, so getting the later node back shows
  // that direct children are compared before any subtree is entered.
  EXPECT_EQ(Expand::FindDeepTransform(root, "Target"), direct);
  EXPECT_EQ(Expand::FindDeepTransform(a, "Target"), deep);
  EXPECT_EQ(Expand::FindDeepTransform(root, "Mark"), in_b);
  EXPECT_EQ(Expand::FindDeepTransform(root, "B/Other/Mark"), in_b);
  EXPECT_EQ(Expand::FindDeepTransform(root, "Nowhere"), nullptr);
  // No node has a label yet, so the typed form gives null although the name matches. Once the
  // direct child gets one, that label is returned.
  EXPECT_EQ(Expand::FindDeepTransform<widgets::Label>(root, "Target"), nullptr);
  direct->Add<widgets::Label>();
  EXPECT_EQ(Expand::FindDeepTransform<widgets::Label>(root, "Target"), direct->Get<widgets::Label>());
}

TEST(NodeText, RequiredAgainstHeld) {
  scene::Stage stage;
  auto& label = stage.NewRoot("Cost")->Add<widgets::Label>();
  // The first number exceeds the second, so it is wrapped in red and the rest in white. 12'345 /
  // 10'000 is 1.2345, cut to 1.2万.
  Expand::SetText(label, 12'345, 900);
  EXPECT_EQ(label.text(), "<color=red>1.2万</color><color=white>/900</color>");
  // Tinted beforehand, so the next call has to reset the label's own colour to white as well as
  // drop the markup.
  label.color = {1, 0, 0, 1};
  Expand::SetText(label, 900, 12'345);
  EXPECT_EQ(label.text(), "900/1.2万");
  EXPECT_EQ(label.color, glm::vec4(1));
}

TEST(NodeChildren, RemovedLastFirstAtTheFrameEnd) {
  async::Loop loop;
  async::LoopOverride use{loop};
  scene::Stage stage;
  Node* root = stage.NewRoot("List");
  for (int i = 0; i < 3; ++i) root->NewChild("Cell");
  Expand::RemoveAllChildren(*root);
  // Removal only marks the children. Code that walks the list later in the same frame still meets
  // them and has to check destroying().
  for (auto& c : root->children()) EXPECT_TRUE(c->destroying());
  loop.RunFrameEnd();
  EXPECT_TRUE(root->children().empty());
}

TEST(Toggles, NumberedInChildOrderAndCalledWhileTheOwnerLives) {
  scene::Stage stage;
  Node* root = stage.NewRoot("Tabs");
  auto& group = root->Add<widgets::ToggleGroup>();
  root->NewChild("T0")->Add<widgets::Toggle>();
  root->NewChild("Label");  // no toggle, no number
  root->NewChild("T1")->Add<widgets::Toggle>().SetOnSilently(true);
  std::vector<std::pair<int, bool>> calls;
  {
    Scope owner;
    // The trailing true reports the present states at once, which is why two calls are recorded
    // before anything is switched.
    Expand::OnToggle(
        group, owner, [&](int n, widgets::Toggle&, bool on) { calls.emplace_back(n, on); }, true);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    root->Find("T0")->Get<widgets::Toggle>()->SetOn(true);
    EXPECT_EQ(calls.back(), std::make_pair(0, true));
  }
  // The Scope ended with the block above and took the listeners with it, so switching T0 below
  // records nothing.
  calls.clear();
  root->Find("T0")->Get<widgets::Toggle>()->SetOn(false);
  EXPECT_TRUE(calls.empty());

  // Every toggle below, hidden ones too, gets the one listener instead of its earlier ones.
  Node* hidden = root->NewChild("More");
  hidden->SetActive(false);
  auto& t2 = hidden->NewChild("T2")->Add<widgets::Toggle>();
  int earlier = 0;
  std::vector<std::string> now;
  // Outlives the check on purpose: a count of zero then shows that the earlier listener was
  // removed, not that its owner had ended.
  Scope earlier_owner;
  t2.on_change.Connect(earlier_owner, [&](bool) { ++earlier; });
  Scope owner;
  Expand::OnToggleInAllChild(group, *root, owner, [&](widgets::Toggle& t, bool on) {
    now.push_back(t.node().name() + (on ? " on" : " off"));
  });
  t2.SetOn(true);  // and the group turns T1 off
  EXPECT_EQ(earlier, 0);
  // T1 was still on from its silent start, so its "off" is reported, and it comes before the "on"
  // of T2.
  EXPECT_EQ(now, (std::vector<std::string>{"T1 off", "T2 on"}));
  EXPECT_EQ(t2.group(), &group);
}

TEST(Enumerations, ByNameOrDecimalValue) {
  enum class Group { Scene, Wnd, Hud };
  constexpr std::array<std::string_view, 3> names{"Scene", "Wnd", "Hud"};
  EXPECT_EQ(ToolsUtils::GetEnumByValue<Group>(names, "Hud"), Group::Hud);
  EXPECT_EQ(ToolsUtils::GetEnumByValue<Group>(names, "1"), Group::Wnd);
  // A decimal value is cast without a range check, so the result may be no named member. Only text
  // that is neither a name nor a number throws.
  EXPECT_EQ(static_cast<int>(ToolsUtils::GetEnumByValue<Group>(names, "7")), 7);
  EXPECT_THROW(ToolsUtils::GetEnumByValue<Group>(names, "Dialog"), std::invalid_argument);
  EXPECT_THROW(ToolsUtils::GetEnumByValue<Group>(names, ""), std::invalid_argument);
  EXPECT_EQ(Expand::ToEnum<Group>(names, ""), Group::Scene);
  EXPECT_EQ(Expand::ToEnumName(names, 2), "Hud");
  EXPECT_EQ(Expand::ToEnumName(names, 3), "");
}

TEST(StrToDateTime, DatesAndTimesOrTheDefault) {
  using namespace std::chrono;
  // None of the readable dates below equals this one, so a fallback cannot be mistaken for a
  // parsed result.
  const TimerTimeUtility::WallClock def{local_days{year{2000} / 1 / 1}};
  auto at = [](int y, unsigned m, unsigned d, int h, int mi, int s) {
    return TimerTimeUtility::WallClock{local_days{year{y} / m / d}.time_since_epoch() + hours{h} +
                                       minutes{mi} + seconds{s}};
  };
  EXPECT_EQ(StringUtils::StrToDateTime("2024-02-29 23:59:58", def), at(2024, 2, 29, 23, 59, 58));
  // Slashes, single digits and missing seconds are accepted; the seconds then count as 0.
  EXPECT_EQ(StringUtils::StrToDateTime("2024/3/5 7:05", def), at(2024, 3, 5, 7, 5, 0));
  EXPECT_EQ(StringUtils::StrToDateTime("2024-03-05", def), at(2024, 3, 5, 0, 0, 0));
  // The whole text must be a real date: 2023 has no 29 February, hour 24 is out of range, and a
  // trailing letter or a fraction of a second is refused too.
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01 24:00", "2024-01-01x", "yesterday", "",
                          "2024-01-01 10:00:00.000"})
    EXPECT_EQ(StringUtils::StrToDateTime(bad, def), def) << bad;
  EXPECT_EQ(StringUtils::StrToDateTime(std::nullopt, def), def);
}

TEST(TextureAnimation, PlaysOncePastTheLastFrameAndHides) {
  scene::Stage stage;
  Node* fx = stage.NewRoot("Fx");
  widgets::Sprite sheet;
  sheet.uv = {0, 1, 1, 0};
  sheet.size = {2400, 100};
  fx->Add<widgets::Image>().SetSprite(sheet, "fx/sheet");
  auto& anim = fx->Add<UITextureAnimation>();
  anim.framesPerSecond = 8;  // one frame per step of 1/8 s, exactly
  const widgets::Image& image = *fx->Get<widgets::Image>();
  EXPECT_FLOAT_EQ(image.sprite().uv.z, 1.f / 24);
  // 22 steps of 0.125 s make 2.75 s, and 2.75 * 8 is frame 22. Both factors are exact in binary,
  // so no rounding can shift the index.
  for (int i = 0; i < 22; ++i) stage.Update(0.125f);
  EXPECT_EQ(anim.lastIndex(), 22);
  stage.Update(0.125f);
  EXPECT_EQ(anim.lastIndex(), 23);
  EXPECT_NEAR(image.sprite().uv.x, 23.f / 24, 1e-5f);
  EXPECT_TRUE(fx->active_self());
  stage.Update(0.125f);  // the sheet wraps
  EXPECT_FALSE(fx->active_self());
  // Shown again, it starts over at the first frame.
  fx->SetActive(true);
  EXPECT_EQ(anim.lastIndex(), -1);
  EXPECT_FLOAT_EQ(image.sprite().uv.x, 0);
}

}  // namespace
}  // namespace kestrune
