#pragma once
// Sound recipes: a short text that says how to synthesise one sound. One directive a line;
// `#` starts a comment.
//
//   length SECONDS        the sound's length (required)
//   peak DB               the mix is scaled so its loudest sample is this far below full
//                         scale (default -3)
//   loop                  music that repeats: the end runs on into the start without a seam
//   tempo BPM             beats a minute for `notes` (default 120)
//   seed N                for the noise
//   voice WAVE [F [F2]]   a new voice: sine, triangle, square, saw or noise, at F hertz or a
//                         note name (A4, C#5, Eb3), sweeping to F2 over its gate
//   ...then, for the voice:
//   at SECONDS            when it starts (default 0)
//   for SECONDS           how long its gate stays open (default: up to the end, less release)
//   env A D S R           attack and decay seconds, sustain level 0..1, release seconds
//   gain G                its level in the mix (default 1)
//   lowpass HZ [HZ2]      a gentle two-pole filter, optionally swept over the gate
//   highpass HZ [HZ2]
//   resonance Q           of both filters (default 0.7)
//   tremolo HZ DEPTH      a wobble in level, DEPTH 0..1
//   vibrato HZ CENTS      a wobble in pitch
//   notes BEATS TOKEN...  a melody instead of one tone: each token a note name, `.` (a rest)
//                         or `-` (holds the note before), each BEATS long; lines add on.
//                         A sweep on the voice bends every note by the same ratio
//   repeat N              plays the voice's notes N times in a row
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrune::pack::sounds {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
  double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
};

struct Sweep {
  double from = 0, to = 0;
};

struct Step {
  std::optional<double> freq;  // nullopt: a rest
  double beats = 0;
};

struct Voice {
  int line = 0;
  Wave wave = Wave::Sine;
  Sweep freq;
  double at = 0;
  std::optional<double> gate;
  Envelope env;
  double gain = 1;
  std::optional<Sweep> lowpass, highpass;
  double resonance = 0.7;
  double tremolo_hz = 0, tremolo_depth = 0;
  double vibrato_hz = 0, vibrato_cents = 0;
  std::vector<Step> notes;
  int repeat = 1;
};

struct Recipe {
  double length = 0;
  double peak_db = -3;
  bool loop = false;
  double tempo = 120;
  unsigned seed = 1;
  std::vector<Voice> voices;
};

struct RecipeError {
  int line;
  std::string what;
};

// Reads a recipe; every problem found is added to `errors`.
Recipe ParseRecipe(const std::string& text, std::vector<RecipeError>& errors);

// Hertz of a note name such as A4 (440), C#5 or Eb3; nullopt when it is not one.
std::optional<double> NoteFrequency(const std::string& name);

}  // namespace kestrune::pack::sounds
