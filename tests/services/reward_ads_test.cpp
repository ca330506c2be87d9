/*
 * Follows a rewarded-video request from the bus event to the results, tracking events, tips and
 * mask it leaves behind. An Example object handles the request against an advertising service that
 * is scripted or replaced to force an outcome, while the fixture records what comes out. Service
 * answers arrive through the loop, so a test pumps frames between asking and checking. Checks made
 * before any frame is pumped show what happens within the request itself.
 */
#include "services/sdk/reward_ads.h"

#include <tuple>

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "fixture.h"
#include "platform/adverts/local_adverts.h"
#include "platform/store/local_store.h"
#include "services/sdk/sdk_manager.h"

namespace kestrune {
namespace {

// Counts just the masks of kind 2. Closing resets the count to zero instead of subtracting, so
// repeated closes do not make it negative.
struct RecordingPrompts : SdkPrompts {
  std::vector<std::string> tips;
  int masks_open = 0;
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  void OpenMask(int kind) override { masks_open += kind == 2; }
  void CloseMask() override { masks_open = 0; }
};

// An advertising service whose videos play through but whose rewards it does not vouch for.
struct RejectingAdverts : adverts::Adverts {
  struct RejectedVideo : adverts::Video {
    // Posted, so both callbacks run after Show has returned; the listener is copied into the task
    // for that reason. The reward answer comes before the close, and the test expects its results
    // in that order.
    void Show(adverts::ShowListener l) override {
      async::Current().Post([l] {
        l.on_reward(false, 0, "not verified");
        l.on_close();
      });
    }
  };
  void Start(const adverts::AdConfig&, std::function<void(bool, const std::string&)> done) override {
    async::Current().Post([done] { done(true, "ok"); });
  }
  bool Ready() const override { return true; }
  // Hands over the video before reporting it cached, so the requester already holds it when
  // on_cached runs.
  void Load(const adverts::AdSlot&, adverts::LoadListener l,
            std::function<void(std::shared_ptr<adverts::Video>)> got) override {
    async::Current().Post([l, got] {
      got(std::make_shared<RejectedVideo>());
      l.on_cached();
    });
  }
};

using Result = std::tuple<eAdIndex, eAdResultType, int32_t, int32_t>;
constexpr auto kLevel = eAdIndex::LevelReward;

struct AdsTest : testing_support::ServiceTest {
  store::LocalStore store;
  adverts::LocalAdverts local;
  RecordingPrompts prompts;
  SdkSettings settings;
  SdkManager mgr{store, local, prompts};
  // Each entry holds the index, the outcome, the number passed to Request and a last value, which
  // is 0 where the service was not up and the request was refused, and 1 in the other cases here.
  std::vector<Result> results;
  std::vector<std::string> tracked;

  AdsTest() {
    Listen(
        listen, EventDefine::Sdk_StoreShow_Result,
        [this](eAdIndex i, eAdResultType r, int32_t p1, int32_t p2) { results.emplace_back(i, r, p1, p2); });
    Listen(listen, EventDefine::Sdk_TrackEvent,
           [this](std::string name, std::string json) { tracked.push_back(name + " " + json); });
  }
  // The one frame delivers a start answer that was posted to the loop. Callers must keep the
  // returned object while requests run, and declare the service before it so that the service is
  // destroyed later.
  std::unique_ptr<Example> Start(adverts::Adverts& ads) {
    auto ex = std::make_unique<Example>(ads, prompts, settings, mgr);
    ex->Init();
    Frame();
    return ex;
  }
  void Request(int32_t param = 5) { EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, kLevel, param); }
};

TEST_F(AdsTest, EachOutcomeOfAVideoReachesTheRequester) {
  using Outcome = adverts::LocalAdverts::Outcome;
  struct Case {
    Outcome outcome;
    std::vector<Result> results;
    std::vector<std::string> tracked;
    std::vector<std::string> tips;
  };
  // After a reward the close arrives with eAdIndex::None, after a skip with the requested index.
  // The two error outcomes give a single result, no close, and a tip.
  const Case cases[] = {
      {Outcome::Reward,
       {{kLevel, eAdResultType::RewardVerify, 5, 1}, {eAdIndex::None, eAdResultType::AdClose, 5, 1}},
       {R"(#Ad {"#adType":"4/0"})", R"(#Ad_OK {"#adType":"4/1"})"},
       {}},
      {Outcome::Skip,
       {{kLevel, eAdResultType::SkippedVideo, 5, 1}, {kLevel, eAdResultType::AdClose, 5, 1}},
       {R"(#Ad {"#adType":"4/0"})", R"(#Ad_Skip {"#adType":"4/-1"})"},
       {}},
      {Outcome::LoadError,
       {{kLevel, eAdResultType::VideoError, 5, 1}},
       {R"(#Ad {"#adType":"4/0"})", R"(#Ad_Error {"#adType":"4/-1"})"},
       {"显示广告失败！"}},
      {Outcome::PlayError,
       {{kLevel, eAdResultType::VideoError, 5, 1}},
       {R"(#Ad {"#adType":"4/0"})", R"(#Ad_Error {"#adType":"4/-1"})"},
       {"显示广告失败！"}},
  };
  // Service and Example are rebuilt per case and destroyed at its end, so an earlier Example does
  // not answer a later request.
  for (auto& c : cases) {
    results.clear();
    tracked.clear();
    prompts.tips.clear();
    adverts::LocalAdverts ads;
    ads.script.outcome = c.outcome;
    auto ex = Start(ads);
    Request();
    // The mask opens within the request, before any frame, and must be gone once the outcome is
    // in.
    EXPECT_EQ(prompts.masks_open, 1);
    Frames(3);
    EXPECT_EQ(results, c.results) << static_cast<int>(c.outcome);
    EXPECT_EQ(tracked, c.tracked) << static_cast<int>(c.outcome);
    EXPECT_EQ(prompts.tips, c.tips) << static_cast<int>(c.outcome);
    EXPECT_EQ(prompts.masks_open, 0);
  }
}

// The video plays to its end, yet the requester gets VideoError in place of RewardVerify, followed
// by the close. The rejection is tracked as an ad error but not logged as one.
TEST_F(AdsTest, ARewardTheServiceRejectsGrantsNothing) {
  RejectingAdverts ads;
  auto ex = Start(ads);
  log::ResetErrorCount();
  Request();
  Frames(1);
  EXPECT_EQ(results, (std::vector<Result>{{kLevel, eAdResultType::VideoError, 5, 1},
                                          {eAdIndex::None, eAdResultType::AdClose, 5, 1}}));
  EXPECT_EQ(tracked.back(), R"(#Ad_Error {"#adType":"4/-1"})");
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(AdsTest, AFailedStartRefusesVideosButTheAdFreeGrantStillWorks) {
  adverts::LocalAdverts ads;
  ads.script.start_ok = false;
  auto ex = Start(ads);
  Request(3);
  // Checked before any frame: the refusal comes at once, with 0 as its last value, and opens no
  // mask.
  EXPECT_EQ(results, (std::vector<Result>{{kLevel, eAdResultType::VideoError, 3, 0}}));
  EXPECT_EQ(prompts.tips, (std::vector<std::string>{"广告组件初始化失败！"}));
  EXPECT_EQ(prompts.masks_open, 0);
  // Extra frames prove that no load or second result turns up later.
  Frames(2);
  EXPECT_EQ(ads.Loads(), 0);
  EXPECT_EQ(results.size(), 1u);

  results.clear();
  // The same failed service now grants the reward, without a video or a tracking event.
  player.exempt = true;
  Request(3);
  EXPECT_EQ(results, (std::vector<Result>{{kLevel, eAdResultType::RewardVerify, 3, 1}}));
  EXPECT_TRUE(tracked.empty());
}

TEST_F(AdsTest, BeforeTheServiceAnswersNobodyIsRewarded) {
  adverts::LocalAdverts ads;
  // Start gets no answer at all here. Unlike after a failed start, even an ad-free player is
  // refused.
  ads.script.start_answers = false;
  auto ex = Start(ads);
  player.exempt = true;
  Request();
  EXPECT_EQ(results, (std::vector<Result>{{kLevel, eAdResultType::VideoError, 5, 0}}));
  EXPECT_EQ(prompts.tips, (std::vector<std::string>{"广告组件初始化失败！"}));
}

TEST_F(AdsTest, AdFreePlayersAreRewardedAtOnceWithoutAVideo) {
  auto ex = Start(local);
  player.exempt = true;
  Request();
  EXPECT_EQ(results, (std::vector<Result>{{kLevel, eAdResultType::RewardVerify, 5, 1}}));
  EXPECT_EQ(prompts.masks_open, 0);
  EXPECT_TRUE(tracked.empty());
  // Gives a load the chance to start, so that the zero below means something.
  Frames(2);
  EXPECT_EQ(local.Loads(), 0);
}

TEST_F(AdsTest, OneLoadServesRequestsWhileItRunsAndEachClosedVideoIsReplaced) {
  auto ex = Start(local);
  Request();
  Request();
  // The second request joins the load in progress and starts no other.
  EXPECT_EQ(local.Loads(), 1);
  // A rewarded video gives two results, the reward and the close, so this waits until the close
  // has been reported.
  ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(std::get<1>(results[0]), eAdResultType::RewardVerify);
  EXPECT_EQ(local.Loads(), 1);
  // The closed video has been let go, so the next request has to load a new one and the count
  // rises to 2.
  EXPECT_EQ(ex->rewardAd, nullptr);

  results.clear();
  // A number other than the default 5, so the result can be tied to this request.
  Request(6);
  ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(local.Loads(), 2);
  EXPECT_EQ(results[0], (Result{kLevel, eAdResultType::RewardVerify, 6, 1}));
}

}  // namespace
}  // namespace kestrune
