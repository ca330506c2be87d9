#include "platform/adverts/local_adverts.h"

#include <gtest/gtest.h>

#include "platform/async/loop.h"

namespace kestrune::adverts {
namespace {

class LocalAdvertsTest : public testing::Test {
 protected:
  // Plays n frames in the loop's order: posted work, then time, then frame end. At the default dt,
  // 20 frames are about 2 s of real time.
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      loop.RunPosted();
      loop.Advance(0, dt);  // a paused game: no game time, real time goes on
      loop.RunFrameEnd();
    }
  }
  // Starts, loads and shows one video; returns what the listeners heard, in order.
  std::vector<std::string> Watch(LocalAdverts& ads) {
    // The listeners below hold references to heard and video, so callbacks still due must have run
    // before this function returns.
    std::vector<std::string> heard;
    ads.Start({"1234567", "Kestrune"},
              [&](bool ok, const std::string&) { heard.push_back(ok ? "start" : "no start"); });
    EXPECT_TRUE(heard.empty());
    Frames(1);
    std::shared_ptr<Video> video;
    LoadListener load;
    load.on_error = [&](int, const std::string&) { heard.push_back("load error"); };
    load.on_cached = [&] { heard.push_back("cached"); };
    ads.Load({"123456789", "me", "银币", 777}, load, [&](std::shared_ptr<Video> v) { video = v; });
    Frames(5);
    // After a load error no video was handed over, so there is nothing to show and the list ends
    // here.
    if (!video) return heard;
    ShowListener show;
    show.on_show = [&] { heard.push_back("show"); };
    show.on_reward = [&](bool verified, int, const std::string&) {
      heard.push_back(verified ? "reward" : "?");
    };
    show.on_skip = [&] { heard.push_back("skip"); };
    show.on_close = [&] { heard.push_back("close"); };
    show.on_error = [&] { heard.push_back("error"); };
    show.on_complete = [&] { heard.push_back("complete"); };
    video->Show(show);
    Frames(20);
    // The second Show is answered with an error, which is why each expected list that reaches
    // "show" ends in "error". For PlayError that makes two: one from the failed playback, one from
    // this call.
    video->Show(show);  // a video plays once
    Frames(1);
    return heard;
  }
  async::Loop loop;
  async::LoopOverride use{loop};
};

TEST_F(LocalAdvertsTest, ScriptedOutcomes) {
  using V = std::vector<std::string>;
  struct Case {
    LocalAdverts::Outcome outcome;
    V heard;
  };
  for (auto& c : std::vector<Case>{
           {LocalAdverts::Outcome::Reward,
            V{"start", "cached", "show", "complete", "reward", "close", "error"}},
           {LocalAdverts::Outcome::Skip, V{"start", "cached", "show", "skip", "close", "error"}},
           {LocalAdverts::Outcome::PlayError, V{"start", "cached", "show", "error", "error"}},
           {LocalAdverts::Outcome::LoadError, V{"start", "load error"}},
       }) {
    LocalAdverts ads;
    ads.script.outcome = c.outcome;
    EXPECT_EQ(Watch(ads), c.heard);
    // Loads() counts requests, so a load that fails counts as well.
    EXPECT_EQ(ads.Loads(), 1);
  }
}

TEST_F(LocalAdvertsTest, RewardComesOnlyAfterAMoment) {
  LocalAdverts ads;
  ads.script.load_seconds = 0;
  ads.script.video_seconds = 1.0;
  std::shared_ptr<Video> video;
  ads.Load({}, {}, [&](std::shared_ptr<Video> v) { video = v; });
  EXPECT_FALSE(video);  // never inside the call
  Frames(1);
  ASSERT_TRUE(video);
  bool rewarded = false;
  ShowListener show;
  show.on_reward = [&](bool, int, const std::string&) { rewarded = true; };
  video->Show(show);
  // Five frames are about 0.5 s of a 1.0 s video, too early for the reward. Six more bring it to
  // about 1.1 s, past the end.
  Frames(5);
  EXPECT_FALSE(rewarded);
  Frames(6);
  EXPECT_TRUE(rewarded);
}

TEST_F(LocalAdvertsTest, StartThatFailsOrNeverAnswers) {
  LocalAdverts failing;
  failing.script.start_ok = false;
  // Starts as true so that the check below fails unless the callback really ran and reported
  // false.
  bool ok = true;
  failing.Start({}, [&](bool r, const std::string&) { ok = r; });
  Frames(1);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(failing.Ready());

  LocalAdverts silent;
  silent.script.start_answers = false;
  bool answered = false;
  silent.Start({}, [&](bool, const std::string&) { answered = true; });
  Frames(10);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(silent.Ready());
}

TEST_F(LocalAdvertsTest, AVideoOutlivingItsServiceStaysSilent) {
  auto ads = std::make_unique<LocalAdverts>();
  std::shared_ptr<Video> video;
  ads->Load({}, {}, [&](std::shared_ptr<Video> v) { video = v; });
  Frames(5);
  ASSERT_TRUE(video);
  int calls = 0;
  ShowListener show;
  show.on_show = [&] { ++calls; };
  show.on_close = [&] { ++calls; };
  video->Show(show);
  // The service goes before any frame has run, while the video is still held here. A count of 0
  // also shows that on_show is not called from inside Show itself.
  ads.reset();
  Frames(20);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace kestrune::adverts
