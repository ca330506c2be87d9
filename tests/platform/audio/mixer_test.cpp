/*
 * Checks WAV encoding and parsing, the mixer's handling of sound ids over time, and the clip cache
 * in front of it. Clips are short generated tones, either handed to the mixer directly or written
 * to a temporary folder and loaded back. Mixer time is moved by Update, so clip lengths and fades
 * are compared with sums of those steps. Failed loads are observed through a replaced log sink.
 */
#include "platform/audio/mixer.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/clip_cache.h"
#include "platform/host/log.h"

namespace kestrune::audio {
namespace {

// Makes rate times seconds samples, so 0.25 s at the default rate is 2000 samples. The peak of
// 8000 stays well inside the int16_t range.
Pcm Tone(double seconds, int rate = 8000) {
  Pcm pcm;
  pcm.rate = rate;
  pcm.samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.3));
  return pcm;
}

TEST(Pcm, WavRoundTripAndBadFiles) {
  Pcm stereo;
  stereo.rate = 22050;
  stereo.channels = 2;
  // Six interleaved samples over two channels make three frames. The values include both ends of
  // the 16-bit range, where a sign or clamping mistake would show.
  stereo.samples = {1, -1, 32767, -32768, 5, 6};
  auto bytes = EncodeWav(stereo);
  auto back = ParseWav(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 22050);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, stereo.samples);
  EXPECT_EQ(back->Frames(), 3u);

  std::string truncated = bytes.substr(0, 40);
  // Byte 40 is the low byte of the data length. The six samples take 12 bytes, and the patched
  // header claims 127.
  std::string long_chunk = bytes;
  long_chunk[40] = '\x7f';  // data chunk claims more than the file holds
  std::string eight_bit = bytes;
  // Offset 34 holds the bits per sample, so this turns a 16-bit header into an 8-bit one while the
  // data stays as it was.
  eight_bit[34] = 8;
  for (auto& bad : {std::string("RIFF"), std::string(44, '\0'), truncated, long_chunk, eight_bit}) {
    std::string why;
    EXPECT_FALSE(ParseWav(bad, &why));
    EXPECT_FALSE(why.empty());
  }
}

// Tests run with no real audio device; both the silent mixer and the OpenAL one (on its
// null output) must behave the same way towards the game.
class MixerTest : public testing::TestWithParam<Mixer::Output> {};

TEST_P(MixerTest, IdsAreNeverZeroAndStoppingAnEndedIdIsHarmless) {
  Mixer mixer(GetParam());
  auto clip = mixer.MakeClip(Tone(0.1), "tone");
  EXPECT_EQ(mixer.Play(nullptr), 0u);
  uint32_t a = mixer.Play(clip);
  // This sound loops, so it cannot run out by itself before the last checks, which need it to be
  // playing still.
  uint32_t b = mixer.Play(clip, {0.5f, 1.2f, true, 0});
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer.IsPlaying(a));
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  // Stopping again, fading or changing the volume of an ended id, and stopping an id that was not
  // handed out here, must all leave the other sound alone.
  mixer.Stop(a);
  mixer.Stop(a, 1.0f);
  mixer.SetVolume(a, 0.3f);
  mixer.Stop(12345);
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.PlayingCount(), 1u);
}

TEST_P(MixerTest, FadeOutEndsTheSound) {
  Mixer mixer(GetParam());
  auto clip = mixer.MakeClip(Tone(0.1));
  // The clip lasts 0.1 s but loops, so the fade is what ends it. After 0.5 s the 1 s fade is half
  // done and the id still counts as playing; at 1.1 s it is over.
  uint32_t id = mixer.Play(clip, {1, 1, true, 0.5f});
  mixer.Update(0.25);
  mixer.Stop(id, 1.0f);
  mixer.Update(0.5);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.Update(0.6);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_P(MixerTest, ManySoundsAtOnceStillGetIds) {
  Mixer mixer(GetParam());
  auto clip = mixer.MakeClip(Tone(0.05));
  // Looping keeps the 0.05 s clips from ending during the test, so the count must be exactly 100,
  // even if the output cannot voice that many at once.
  for (int i = 0; i < 100; ++i) EXPECT_NE(mixer.Play(clip, {1, 1, true, 0}), 0u);
  EXPECT_EQ(mixer.PlayingCount(), 100u);
  mixer.StopAll();
  EXPECT_EQ(mixer.PlayingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, MixerTest, testing::Values(Mixer::Output::Silent, Mixer::Output::Default));

TEST(Mixer, SilentSoundsEndWhenTheirClipWould) {
  Mixer mixer(Mixer::Output::Silent);
  EXPECT_TRUE(mixer.Silent());
  auto clip = mixer.MakeClip(Tone(0.5));
  uint32_t once = mixer.Play(clip);
  uint32_t fast = mixer.Play(clip, {1, 2, false, 0});
  uint32_t looped = mixer.Play(clip, {1, 1, true, 0});
  // The clip lasts 0.5 s, and 0.25 s at double pitch, so 0.3 s ends just the fast one. The paused
  // second does not count: the plain sound ends at 0.3 + 0.3 = 0.6 s.
  mixer.Update(0.3);
  EXPECT_TRUE(mixer.IsPlaying(once));
  EXPECT_FALSE(mixer.IsPlaying(fast));  // twice the pitch, half the length
  mixer.SetPaused(true);
  mixer.Update(1.0);  // in the background nothing moves on
  EXPECT_TRUE(mixer.IsPlaying(once));
  mixer.SetPaused(false);
  mixer.Update(0.3);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
}

TEST(Mixer, LoadingAMissingOrBrokenFileNamesIt) {
  Mixer mixer(Mixer::Output::Silent);
  char pattern[] = "/tmp/kestrune-audio-XXXXXX";
  // mkdtemp writes the final name into its argument, which is why the pattern is a writable array
  // and not a pointer to a literal.
  std::filesystem::path folder = mkdtemp(pattern);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(folder / "good.wav", std::ios::binary) << EncodeWav(Tone(0.25));
  std::ofstream(folder / "bad.wav", std::ios::binary) << "not a sound";
  auto good = mixer.LoadClip(folder / "good.wav");
  ASSERT_TRUE(good);
  EXPECT_DOUBLE_EQ(good->Seconds(), 0.25);
  std::vector<std::string> errors;
  auto old = log::SetSink([&](log::Level, std::string_view m) { errors.emplace_back(m); });
  EXPECT_FALSE(mixer.LoadClip(folder / "bad.wav"));
  EXPECT_FALSE(mixer.LoadClip(folder / "missing.wav"));
  // The sink refers to the local vector, so the old one has to be back in place before the vector
  // goes away.
  log::SetSink(old);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("bad.wav"), std::string::npos);
  EXPECT_NE(errors[1].find("missing.wav"), std::string::npos);
}

TEST(ClipCache, LoadsOnceAndReportsAMissingClipOnce) {
  Mixer mixer(Mixer::Output::Silent);
  char pattern[] = "/tmp/kestrune-clips-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern);
  std::filesystem::create_directory(folder / "UI");
  std::ofstream(folder / "UI" / "click.wav", std::ios::binary) << EncodeWav(Tone(0.1));
  ClipCache clips(mixer, folder);
  auto first = clips.Get("UI/click.wav");
  ASSERT_TRUE(first);
  // Equal pointers show that the second request got the same clip object, not a fresh load.
  EXPECT_EQ(clips.Get("UI/click.wav"), first);
  EXPECT_NE(clips.Play("UI/click.wav"), 0u);
  int errors = 0;
  auto old = log::SetSink([&](log::Level, std::string_view) { ++errors; });
  EXPECT_EQ(clips.Play("UI/gone.wav"), 0u);
  // The failed lookup is remembered: the second call again returns 0 but adds no log entry.
  EXPECT_EQ(clips.Play("UI/gone.wav"), 0u);
  log::SetSink(old);
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace kestrune::audio
