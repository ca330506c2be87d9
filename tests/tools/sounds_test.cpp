/*
 * Checks the path from a sound recipe's text to its samples: parsing with errors tied to lines,
 * then rendering, scaling to a peak and joining loops. Most synth tests go through Make, which
 * parses and renders in one call and fails the test on errors the caller did not ask to see. The
 * samples are judged by measures such as peak, end values and seam ratio rather than against
 * stored audio, so the synth may change its exact output within those bounds.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "pack/sounds_synth.h"

namespace kestrune::pack::sounds {
namespace {

// Parse errors fail the test in either case. Render errors fail it only when errors_out is null;
// otherwise they replace whatever the caller's vector held.
Rendered Make(const std::string& text, std::vector<RecipeError>* errors_out = nullptr) {
  std::vector<RecipeError> errors;
  auto recipe = ParseRecipe(text, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].what);
  auto out = Render(recipe, errors);
  if (errors_out)
    *errors_out = errors;
  else
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].what);
  return out;
}

// Widened to int because a sample of -32768 has the magnitude 32768, which 16 bits cannot hold. No
// samples give 0.
int Peak(const audio::Pcm& pcm) {
  int peak = 0;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(SoundRecipe, NoteNames) {
  EXPECT_DOUBLE_EQ(*NoteFrequency("A4"), 440);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(*NoteFrequency("C4"), 261.626, 1e-3);
  EXPECT_NEAR(*NoteFrequency("C#5"), *NoteFrequency("Db5"), 1e-9);
  EXPECT_NEAR(*NoteFrequency("A5") / *NoteFrequency("A4"), 2, 1e-12);
  for (auto bad : {"H4", "A", "A10", "a4", "A#"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SoundRecipe, ErrorsNameTheLine) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  for (auto& c : std::vector<Case>{
           {"voice sine\n", 1, "length"},
           {"length 1\n", 1, "voice"},
           {"length 1\nvoice organ 440\n", 2, "wave"},
           {"length 1\nvoice sine 440\n  env 0.1 0.1 2 0.1\n", 3, "sustain"},
           {"length 1\ngain 0.5\nvoice sine\n", 2, "voice"},
           {"length 1\nvoice sine\n  notes 1 C4 X9\n", 3, "X9"},
           {"length 1\nvoice sine\n  notes 1 - C4\n", 3, "holds"},
           {"length one\nvoice sine\n", 1, "seconds"},
           {"length 1\nvoice sine\nwobble 3\n", 3, "unknown"},
           {"length 1\nvoice sine\n  lowpass 5\n", 3, "filter"},
       }) {
    std::vector<RecipeError> errors;
    ParseRecipe(c.text, errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_EQ(errors[0].line, c.line) << c.text;
    EXPECT_NE(errors[0].what.find(c.says), std::string::npos) << errors[0].what;
  }
}

TEST(SoundSynth, MixIsScaledToItsPeakWhateverTheGains) {
  auto loud = Make("length 0.5\npeak -6\nvoice saw 110\n gain 5\nvoice square 220\n gain 3\n");
  auto soft = Make("length 0.5\npeak -6\nvoice sine 440\n gain 0.01\n");
  // -6 dB is 10^(-6/20) = 0.5012 of full scale, and times 32767 that rounds to 16422. Both mixes
  // must land there, the quiet one by being raised.
  int target = static_cast<int>(std::lround(std::pow(10.0, -6.0 / 20) * 32767));
  EXPECT_NEAR(Peak(loud.pcm), target, 1);
  EXPECT_NEAR(Peak(soft.pcm), target, 1);
  EXPECT_GT(loud.peak, 1.0);  // it would have clipped unscaled
  // Half a second gives 22050 samples, so the rate is 44100 a second.
  EXPECT_EQ(loud.pcm.samples.size(), 22050u);
}

TEST(SoundSynth, OneShotsStartAndEndSilent) {
  auto pcm = Make("length 0.3\nvoice square 300 100\n env 0.005 0.1 0.5 0.1\nvoice noise\n for 0.1\n").pcm;
  // 100 is about 0.3 percent of full scale, low enough to rule out a square wave that begins or
  // stops at full level.
  EXPECT_LT(std::abs(pcm.samples.front()), 100);
  EXPECT_LT(std::abs(pcm.samples.back()), 100);
}

TEST(SoundSynth, AVoicePastTheEndOrSilenceIsAnError) {
  std::vector<RecipeError> errors;
  Make("length 0.2\nvoice sine\n for 0.3\n", &errors);
  ASSERT_EQ(errors.size(), 1u);
  // The error points at the line that opens the voice, not at the "for" line that makes it too
  // long.
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_NE(errors[0].what.find("past the end"), std::string::npos);
  Make("length 0.2\nvoice sine\n gain 0\n", &errors);
  // Still one error, since Make overwrites the vector instead of adding to it.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].what.find("silent"), std::string::npos);
}

TEST(SoundSynth, LoopsJoinWithoutASeam) {
  // Notes ringing past the end and an off-grid drone would both click without care.
  auto pcm = Make(
                 "length 2\nloop\ntempo 120\n"
                 "voice saw\n env 0.01 0.1 0.7 0.6\n lowpass 900\n notes 1 C4 E4 G4 A4\n"
                 "voice sine 97.3\n tremolo 3.3 0.5\n")
                 .pcm;
  EXPECT_LT(SeamRatio(pcm), 3);
  // The same notes as a one-shot end in silence and start from it: the loop differs.
  audio::Pcm cut = pcm;
  // Turning a loop that joins well by 1000 samples leaves neighbours, samples 999 and 1000, at its
  // ends. Dropping the last 7 makes it end on sample 992 instead, so the join skips ahead and
  // SeamRatio must notice.
  std::rotate(cut.samples.begin(), cut.samples.begin() + 1000, cut.samples.end());
  cut.samples.resize(cut.samples.size() - 7);  // a loop that does not fit its length
  EXPECT_GT(SeamRatio(cut), 3);
}

}  // namespace
}  // namespace kestrune::pack::sounds
