/*
 * Checks scene loading and sound playback as they advance over frames. The scene tests turn
 * signals into one text log, so both the events and their order can be compared. The sound tests
 * start sounds in groups with a fixed number of agents and look at who keeps an agent; two use a
 * silent backend and the last a real mixer with silent output. A Play or Load only takes effect
 * once frames have run, so the checks are placed around Frame calls.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/audio/pcm.h"
#include "platform/framework/mixer_sounds.h"
#include "platform/framework/scenes.h"
#include "platform/framework/sounds.h"

namespace kestrune::framework {
namespace {

struct ScenesTest : testing_support::World {
  Scenes scenes{stage};
  Scope scope;
  std::vector<std::string> log;
  ScenesTest() {
    scenes.on_load_update.Connect(scope, [this](const std::string& n, float p, const std::any&) {
      // Progress becomes a whole percentage with the fraction cut off, so 0.5 is logged as
      // "Level:50".
      log.push_back(n + ":" + std::to_string(static_cast<int>(p * 100)));
    });
    scenes.on_load_success.Connect(
        scope, [this](const std::string& n, const std::any&) { log.push_back(n + ":ok"); });
    scenes.on_load_failure.Connect(scope, [this](const std::string& n, const std::string&, const std::any&) {
      log.push_back(n + ":failed");
    });
    scenes.on_unload_success.Connect(
        scope, [this](const std::string& n, const std::any&) { log.push_back(n + ":unloaded"); });
  }
};

TEST_F(ScenesTest, LoadsWithProgressAndUnloads) {
  scenes.Load("Level");
  EXPECT_TRUE(scenes.IsLoading("Level"));
  EXPECT_TRUE(log.empty());
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Level:0", "Level:50", "Level:100", "Level:ok"}));
  ASSERT_TRUE(scenes.IsLoaded("Level"));
  EXPECT_NE(stage.FindDeep("Level/Spawn"), nullptr);

  // Loading a loaded scene reports a failure and leaves the scene in place, which is why
  // "Level:failed" comes just before "Level:unloaded" below.
  scenes.Load("Level");  // loaded already
  scenes.Unload("Level");
  EXPECT_FALSE(scenes.IsLoaded("Level"));
  Frame();
  EXPECT_EQ(stage.Find("Level"), nullptr);
  EXPECT_EQ(log.back(), "Level:unloaded");
  EXPECT_EQ(log[log.size() - 2], "Level:failed");
}

TEST_F(ScenesTest, UnloadingWhileLoadingCancelsAndMissingScenesFail) {
  scenes.Load("Level");
  Frame();  // past the first turn: the template is loading
  scenes.Unload("Level");
  // These frames would let a load that was still alive finish; the log shows that neither further
  // progress nor a success arrives.
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Level:0", "Level:unloaded"}));
  EXPECT_EQ(stage.Find("Level"), nullptr);

  log.clear();
  scenes.Load("Nowhere");
  Frame();
  Frame();
  EXPECT_EQ(log.back(), "Nowhere:failed");
  EXPECT_FALSE(scenes.IsLoading("Nowhere"));
}

struct SoundsTest : testing_support::World {
  SilentSounds backend;
  Sounds sounds{backend};
  // Looping keeps a sound on its agent until it is stopped or displaced, so the priority checks
  // are not upset by sounds that end by themselves.
  SoundParams Loop(int priority) {
    SoundParams p;
    p.loop = true;
    p.priority = priority;
    return p;
  }
};

TEST_F(SoundsTest, AgentsArePickedFreeFirstThenByLowerPriority) {
  sounds.AddGroup("Weapons", 2);
  sounds.AddGroup("UI", 1, /*avoid_same_priority=*/true);
  // Both agents are free, so both sounds start whatever their priority.
  int a = sounds.Play("Sounds/a", "Weapons", Loop(1));
  int b = sounds.Play("Sounds/b", "Weapons", Loop(0));
  EXPECT_NE(a, 0);
  EXPECT_TRUE(sounds.IsLoading(a));
  Frame();
  EXPECT_TRUE(sounds.IsPlaying(a));
  EXPECT_TRUE(sounds.IsPlaying(b));

  int c = sounds.Play("Sounds/c", "Weapons", Loop(1));  // replaces b, the lowest
  Frame();
  EXPECT_TRUE(sounds.IsPlaying(c));
  EXPECT_FALSE(sounds.IsPlaying(b));
  EXPECT_TRUE(sounds.IsPlaying(a));
  // The agents now hold a and c, both at priority 1, so a sound at 0 finds nothing it may
  // displace.
  int d = sounds.Play("Sounds/d", "Weapons", Loop(0));  // below everything playing
  Frame();
  EXPECT_FALSE(sounds.IsPlaying(d));

  int u1 = sounds.Play("Sounds/u", "UI", Loop(0));
  // The group has one agent and avoids equal priorities, so the second sound at 0 cannot push out
  // the first.
  int u2 = sounds.Play("Sounds/u", "UI", Loop(0));
  Frame();
  EXPECT_TRUE(sounds.IsPlaying(u1));
  EXPECT_FALSE(sounds.IsPlaying(u2));

  // One-shots of the silent backend end at once and free their agents.
  sounds.Play("Sounds/once", "UI", {.priority = 5});
  // Priority 5 displaces the loop at 0. Update then sees that the one-shot has ended and frees the
  // agent, which brings the count to 0.
  Frame();
  sounds.Update();
  EXPECT_EQ(sounds.GetGroup("UI")->PlayingCount(), 0u);
}

TEST_F(SoundsTest, StoppingBeforeTheStartAndStoppingEverything) {
  sounds.AddGroup("GameBgm", 2);
  int a = sounds.Play("Sounds/bgm", "GameBgm", Loop(0));
  int b = sounds.Play("Sounds/bgm2", "GameBgm", Loop(0));
  // Stopping a sound that is still loading succeeds and keeps it from starting in the next frame.
  EXPECT_TRUE(sounds.Stop(a));
  Frame();
  EXPECT_FALSE(sounds.IsPlaying(a));
  EXPECT_TRUE(sounds.IsPlaying(b));
  int c = sounds.Play("Sounds/bgm3", "GameBgm", Loop(0));
  // Sound c is still loading and b is already playing, so it takes both calls to stop the two.
  sounds.StopAllLoading();
  sounds.StopAllLoaded(2);
  Frame();
  EXPECT_FALSE(sounds.IsPlaying(b));
  EXPECT_FALSE(sounds.IsPlaying(c));
  EXPECT_FALSE(sounds.Stop(12345));
}

TEST_F(SoundsTest, TheMixerPlaysPackedClipsByAssetPath) {
  audio::Pcm pcm;
  pcm.samples.assign(4410, 0);  // 0.1 s
  Write("sounds/ui/click.wav", audio::EncodeWav(pcm));
  audio::Mixer mixer(audio::Mixer::Output::Silent);
  MixerSounds backend(mixer, store);
  Sounds mixed(backend);
  mixed.AddGroup("UI", 2);
  // The extension may be left out: this and the next call reach the same file.
  int click = mixed.Play("sounds/ui/click", "UI");
  int loop = mixed.Play("sounds/ui/click.wav", "UI", Loop(0));
  // The two agents are wanted by the sounds above, so this failure must not cost either of them
  // its place.
  int missing = mixed.Play("sounds/ui/none", "UI");
  std::string failure;
  Scope scope;
  mixed.on_play_failure.Connect(scope, [&](int s, const std::string&, const std::string& e, const std::any&) {
    if (s == missing) failure = e;
  });
  Frame();
  EXPECT_TRUE(mixed.IsPlaying(click));  // not displaced by a sound that could not play
  EXPECT_TRUE(mixed.IsPlaying(loop));
  EXPECT_EQ(failure, "sound 'sounds/ui/none' cannot play");
  // The step of 0.2 s goes past the end of the 0.1 s clip. The mixer moves first, so that the
  // update after it can find the clip ended and free its agent.
  mixer.Update(0.2);
  mixed.Update();
  EXPECT_FALSE(mixed.IsPlaying(click));  // ended with its clip
  EXPECT_TRUE(mixed.IsPlaying(loop));
  EXPECT_EQ(mixed.GetGroup("UI")->PlayingCount(), 1u);
}

}  // namespace
}  // namespace kestrune::framework
