/*
 * Checks the windows that cover the screen: the waiting mask, the loading bar and the pause
 * screen. Each test opens a window, moves the fixture's clock forward and reads the nodes, so
 * delays and fades run on simulated time. Outcomes from adverts and loading are fed in as events,
 * and messages to the player are read from the fixture's collected tips.
 */
#include "ui/hub/cover_windows.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "hub_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/rect.h"

namespace kestrune {
namespace {

struct Covers : testing_support::HubWorld {
  // Steps once after opening, so that the window can be looked up and its nodes read. With a mask
  // already open, the mode passed here has no effect.
  MaskWin* Mask(int mode) {
    UIExtension::OpenUI<MaskWin>(mode);
    Step();
    return UIExtension::GetUI<MaskWin>();
  }
  glm::vec4 MaskColour() const { return Node("MaskWin", "ImageMask")->Get<widgets::Image>()->color; }
};

TEST_F(Covers, AShortWaitShowsTheSpinnerOnlyWhenItDragsOnAndEndsItself) {
  Mask(MaskWin::kShortWait);
  EXPECT_FALSE(Shown("MaskWin", "WaittingRoot"));
  EXPECT_EQ(MaskColour(), GameDef::BlackAlphaZero);
  // The spinner and the dark colour are due within 0.2 seconds. The further 9.8 make ten in all,
  // by which time the mask has closed itself without a tip.
  Steps(0.2f);
  EXPECT_TRUE(Shown("MaskWin", "WaittingRoot"));
  EXPECT_EQ(MaskColour(), GameDef::BlackAlpha);
  EXPECT_EQ(Text("MaskWin", "WaittingText"), "");
  Steps(9.8f);
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
  EXPECT_TRUE(tips.empty());
}

TEST_F(Covers, AMaskClosedEarlyNeverDarkensAndItsTimersAreGone) {
  Mask(MaskWin::kShortWait);
  UIExtension::CloseUI<MaskWin>();
  Steps(0.5f);
  // A fresh mask of another mode starts clean: the old timers do not touch it.
  MaskWin* next = Mask(0);
  // Twelve seconds outlast both the spinner delay and the ten-second end of the closed mask, so a
  // leftover timer would darken or close this one.
  Steps(12);
  ASSERT_EQ(UIExtension::GetUI<MaskWin>(), next);
  EXPECT_EQ(MaskColour(), GameDef::BlackAlphaZero);
  EXPECT_FALSE(Shown("MaskWin", "WaittingRoot"));
}

TEST_F(Covers, ASecondMaskRequestKeepsTheFirstMask) {
  Mask(MaskWin::kFadeToBlack);
  Steps(0.6f);
  EXPECT_FLOAT_EQ(MaskColour().a, 1);
  // The request arrives while the black mask is up: no spinner appears and the alpha stays at 1.
  UIExtension::OpenUI<MaskWin>(MaskWin::kShortWait);
  Steps(1);
  EXPECT_FALSE(Shown("MaskWin", "WaittingRoot"));
  EXPECT_FLOAT_EQ(MaskColour().a, 1);
}

TEST_F(Covers, AdvertResultsCloseTheMaskAndTellWhatWentWrong) {
  struct Case {
    eAdResultType result;
    std::vector<std::string> tips;
  };
  for (const Case& c :
       {Case{eAdResultType::AdShow, {}}, Case{eAdResultType::SkippedVideo, {"选择跳过激励视频！"}},
        Case{eAdResultType::VideoError, {"播放激励视频异常！"}}}) {
    // Tips pile up in the fixture, so they are emptied for each case.
    tips.clear();
    Mask(MaskWin::kAdvertWait);
    EXPECT_EQ(Text("MaskWin", "WaittingText"), "广告加载中...");
    EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::Task, c.result, 0, 1);
    Steps(0.3f);
    EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
    EXPECT_EQ(tips, c.tips);
  }
  Mask(MaskWin::kAdvertWait);
  EventMgr::Dispatch(EventDefine::Sdk_StoreLoad_Result, 1, std::string("no fill"));
  Steps(0.3f);
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
  // The tip of the last case above is still in the list, so only the newest entry is compared.
  EXPECT_EQ(tips.back(), "加载激励视频异常！");
}

TEST_F(Covers, TheLoadingBarStartsEmptyEachTimeAndThePlayButtonResumes) {
  // The first round leaves the bar full; the second shows that reopening starts from 0 again.
  for (int i = 0; i < 2; ++i) {
    UIExtension::OpenUI<LoadingWin>();
    Step();
    auto* slider = Node("LoadingWin", "Slider")->Get<widgets::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EventMgr::Dispatch(EventDefine::Loading, 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    UIExtension::CloseUI<LoadingWin>();
    Step();
  }
  int plays = 0;
  // Declared after plays, so the listener's scope ends before the counter it writes to.
  Scope heard;
  Listen(heard, EventDefine::UI_BtnPlay, [&plays] { ++plays; });
  UIExtension::OpenUI<PlayWin>();
  Step();
  Tap("PlayWin", "ButPlay");
  Step();
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(UIExtension::GetUI<PlayWin>(), nullptr);
}

// The pause dim opens round the play button's ring from twice its size and closes in on it
// over half a second; only the button can be tapped through it.
TEST_F(Covers, ThePauseDimClosesInOnThePlayButton) {
  UIExtension::OpenUI<PlayWin>();
  // A short step catches the hole near its start, 0.05 seconds into the half-second closing, when
  // it must still exceed 1.7 times the ring.
  Step(0.05f);
  auto* dim = Node("PlayWin", "Dim")->Get<widgets::ScreenMask>();
  ASSERT_NE(dim, nullptr);
  const widgets::Box ring = widgets::CanvasBoxOf(*Node("PlayWin", "Button"));
  const glm::vec2 half = ring.Size() * 0.5f;
  ASSERT_GT(half.x, 100.f);
  EXPECT_EQ(dim->hole_center(), ring.Center());
  EXPECT_GT(dim->hole_half_size().x, half.x * 1.7f) << "opening wide";
  Steps(0.6f);
  EXPECT_EQ(dim->hole_half_size(), half);
  // A tap that the dim accepts stops there. At the ring's centre it declines, leaving the tap to
  // the button; 200 units beyond the ring's edge it accepts.
  EXPECT_FALSE(dim->AcceptsTap(ring.Center()));
  EXPECT_TRUE(dim->AcceptsTap(ring.Center() + glm::vec2(0, half.y + 200)));
  UIExtension::CloseUI<PlayWin>();
  Step();
}

}  // namespace
}  // namespace kestrune
