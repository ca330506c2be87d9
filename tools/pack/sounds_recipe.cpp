/*
 * Turns the text of a sound recipe into a Recipe, one line at a time, with the first word choosing
 * the directive. Settings of the whole sound go into the Recipe, and the others change the voice
 * added last, so the order of lines matters. Problems are collected and parsing goes on, so one
 * run can report several. The result may then hold defaults or refused values, so errors must be
 * empty before it is rendered, as the range checks here keep the synthesis from dividing by zero.
 */
#include "pack/sounds_recipe.h"

#include <cmath>
#include <sstream>

namespace kestrune::pack::sounds {
namespace {

// std::stod throws on text that is no number or is out of range, and stops quietly at trailing
// characters; comparing used with the size refuses "3s". "inf" and "nan" parse, so isfinite turns
// them away.
std::optional<double> Number(const std::string& s) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used == s.size() && std::isfinite(v)) return v;
  } catch (...) {
  }
  return std::nullopt;
}

// A number of zero or less is refused at once and not tried as a note. Sweeps divide by their
// start frequency, so it has to be above zero.
std::optional<double> Frequency(const std::string& s) {
  if (auto n = Number(s)) return *n > 0 ? n : std::nullopt;
  return NoteFrequency(s);
}

std::optional<Wave> WaveNamed(const std::string& s) {
  if (s == "sine") return Wave::Sine;
  if (s == "triangle") return Wave::Triangle;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "noise") return Wave::Noise;
  return std::nullopt;
}

}  // namespace

std::optional<double> NoteFrequency(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  // Eb3 is worked out as E = 4, flat 3, octave 3: 12 * 4 + 3 = 51, which is 18 semitones below A4
  // (69), so 440 * 2^(-1.5), about 155.6 Hz. Cb4 gives -1 and lands on 59, the same as B3, so
  // crossing an octave needs no special case.
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one digit must be left. The length is tested first, so a name that ends after its
  // accidental is refused before the digit is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
  int octave = name[at] - '0';
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe ParseRecipe(const std::string& text, std::vector<RecipeError>& errors) {
  Recipe r;
  std::istringstream lines(text);
  std::string raw;
  int line = 0;
  bool have_length = false;
  while (std::getline(lines, raw)) {
    ++line;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) { errors.push_back({line, what}); };
    // The numbers after the directive, all of them checked.
    auto numbers = [&](size_t min, size_t max, const char* expected) -> std::optional<std::vector<double>> {
      // The subtraction cannot wrap, since lines without words were skipped above.
      if (w.size() - 1 < min || w.size() - 1 > max) {
        fail(std::string("expected ") + expected);
        return std::nullopt;
      }
      std::vector<double> v;
      for (size_t i = 1; i < w.size(); ++i) {
        auto n = Number(w[i]);
        if (!n) {
          fail(std::string("expected ") + expected + ", got \"" + w[i] + "\"");
          return std::nullopt;
        }
        v.push_back(*n);
      }
      return v;
    };
    const std::string& d = w[0];
    // Taken afresh for each line, because adding a voice can move the vector's elements and leave
    // an older pointer dangling.
    Voice* v = r.voices.empty() ? nullptr : &r.voices.back();
    auto need_voice = [&]() {
      if (!v) fail("\"" + d + "\" belongs to a voice; put a \"voice\" line first");
      return v != nullptr;
    };
    if (d == "length") {
      if (auto n = numbers(1, 1, "a length in seconds")) {
        // Render sizes its buffer by the length, so the upper bound also limits memory; in a loop,
        // rates are divided by it, so zero cannot pass.
        if ((*n)[0] <= 0 || (*n)[0] > 120)
          fail("length must be above 0 and at most 120 seconds");
        else
          r.length = (*n)[0], have_length = true;
      }
    } else if (d == "peak") {
      if (auto n = numbers(1, 1, "a peak in dB below full scale")) {
        // Render turns this into a factor of 10^(dB / 20): -40 gives 0.01 of full scale, and the
        // default -3 about 0.71.
        if ((*n)[0] > -0.1 || (*n)[0] < -40)
          fail("peak must be between -40 and -0.1 dB");
        else
          r.peak_db = (*n)[0];
      }
    } else if (d == "loop") {
      // With no numbers wanted, success is an optional holding an empty vector, which still tests
      // as true.
      if (numbers(0, 0, "nothing after \"loop\"")) r.loop = true;
    } else if (d == "tempo") {
      if (auto n = numbers(1, 1, "beats a minute")) {
        // A beat lasts 60 / tempo seconds, so 120 gives 0.5.
        if ((*n)[0] < 20 || (*n)[0] > 400)
          fail("tempo must be between 20 and 400");
        else
          r.tempo = (*n)[0];
      }
    } else if (d == "seed") {
      if (auto n = numbers(1, 1, "a seed number")) r.seed = static_cast<unsigned>((*n)[0]);
    } else if (d == "voice") {
      Voice nv;
      nv.line = line;
      auto wave = w.size() > 1 ? WaveNamed(w[1]) : std::nullopt;
      // Without a known wave no voice is added. A bad frequency, by contrast, still adds one, so
      // the lines that follow have their own voice to belong to.
      if (!wave) {
        fail("expected a wave: sine, triangle, square, saw or noise");
        continue;
      }
      nv.wave = *wave;
      if (w.size() > 4) fail("expected voice WAVE [FREQ [FREQ2]]");
      if (w.size() > 2) {
        auto f = Frequency(w[2]);
        if (!f) fail("expected a frequency or note name, got \"" + w[2] + "\"");
        // The error is already recorded; 440 only lets parsing go on. With one frequency both ends
        // are equal and the pitch stays steady.
        nv.freq.from = nv.freq.to = f.value_or(440);
      } else if (nv.wave != Wave::Noise) {
        nv.freq.from = nv.freq.to = 440;
      }
      if (w.size() > 3) {
        auto f = Frequency(w[3]);
        if (!f) fail("expected a frequency or note name, got \"" + w[3] + "\"");
        nv.freq.to = f.value_or(nv.freq.from);
      }
      r.voices.push_back(nv);
    } else if (d == "at" || d == "for") {
      if (!need_voice()) continue;
      if (auto n = numbers(1, 1, "seconds")) {
        if ((*n)[0] < 0) fail("seconds cannot be negative");
        if (d == "at")
          v->at = (*n)[0];
        else
          v->gate = (*n)[0];
      }
    } else if (d == "env") {
      if (!need_voice()) continue;
      if (auto n = numbers(4, 4, "env ATTACK DECAY SUSTAIN RELEASE")) {
        auto& e = *n;
        // e[2] is the sustain, a level and not a time, so it alone has an upper bound.
        if (e[0] < 0 || e[1] < 0 || e[3] < 0 || e[2] < 0 || e[2] > 1)
          fail("env times cannot be negative and sustain is 0..1");
        else
          v->env = {e[0], e[1], e[2], e[3]};
      }
    } else if (d == "gain") {
      if (!need_voice()) continue;
      if (auto n = numbers(1, 1, "a gain")) v->gain = (*n)[0];
    } else if (d == "lowpass" || d == "highpass") {
      if (!need_voice()) continue;
      if (auto n = numbers(1, 2, "HZ [HZ2]")) {
        // A single number fills both ends, which makes the sweep constant: "lowpass 800" becomes
        // {800, 800}.
        Sweep s{(*n)[0], n->size() > 1 ? (*n)[1] : (*n)[0]};
        if (s.from < 10 || s.to < 10 || s.from > 20000 || s.to > 20000)
          fail("filter frequencies are 10 to 20000 Hz");
        (d == "lowpass" ? v->lowpass : v->highpass) = s;
      }
    } else if (d == "resonance") {
      if (!need_voice()) continue;
      if (auto n = numbers(1, 1, "a Q")) {
        // The filter uses 1 / Q, so zero must not get through.
        if ((*n)[0] < 0.3 || (*n)[0] > 10)
          fail("resonance is 0.3 to 10");
        else
          v->resonance = (*n)[0];
      }
    } else if (d == "tremolo" || d == "vibrato") {
      if (!need_voice()) continue;
      if (auto n = numbers(2, 2, d == "tremolo" ? "tremolo HZ DEPTH" : "vibrato HZ CENTS")) {
        if (d == "tremolo")
          v->tremolo_hz = (*n)[0], v->tremolo_depth = (*n)[1];
        else
          v->vibrato_hz = (*n)[0], v->vibrato_cents = (*n)[1];
      }
    } else if (d == "notes") {
      if (!need_voice()) continue;
      auto beats = w.size() > 2 ? Number(w[1]) : std::nullopt;
      if (!beats || *beats <= 0) {
        fail("expected notes BEATS NOTE...");
        continue;
      }
      // "notes 0.5 A4 - ." gives A4 for 1 beat and a rest of 0.5; at tempo 120 that is 0.5 s and
      // 0.25 s. Since the list carries on over lines, "-" can open a line and lengthen the last
      // step of the one before, even if that is a rest.
      for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == ".") {
          v->notes.push_back({std::nullopt, *beats});
        } else if (w[i] == "-") {
          if (v->notes.empty())
            fail("\"-\" holds a note, but none comes before it");
          else
            v->notes.back().beats += *beats;
        } else if (auto f = NoteFrequency(w[i])) {
          // Only note names are taken here; a number in hertz ends in the error below.
          v->notes.push_back({f, *beats});
        } else {
          fail("expected a note name, \".\" or \"-\", got \"" + w[i] + "\"");
        }
      }
    } else if (d == "repeat") {
      if (!need_voice()) continue;
      if (auto n = numbers(1, 1, "a count")) {
        // Checked before the cast, which drops any fraction: 2.7 plays twice.
        if ((*n)[0] < 1 || (*n)[0] > 64)
          fail("repeat is 1 to 64");
        else
          v->repeat = static_cast<int>((*n)[0]);
      }
    } else {
      fail("unknown directive \"" + d + "\"");
    }
  }
  // What is absent is known only at the end, so both errors carry the number of the last line
  // read, or 0 for empty text.
  if (!have_length) errors.push_back({line, "no \"length\" line"});
  if (r.voices.empty()) errors.push_back({line, "no \"voice\" line"});
  return r;
}

}  // namespace kestrune::pack::sounds
