#include "pack/sounds_synth.h"

#include <algorithm>
#include <cmath>

namespace kestrune::pack::sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One tone of a voice: a gate that opens at `start` for `gate` seconds, then the release.
struct Event {
  double start, gate, from, to;
};

double Level(const Envelope& e, double t, double gate) {
  auto held = [&](double u) {
    if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
    u -= e.attack;
    if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0;
  double r = (t - gate) / e.release;
  // Released along a smooth curve so the end has no corner.
  return r >= 1 ? 0 : held(gate) * 0.5 * (1 + std::cos(kPi * r));
}

// Band-limited corners (polyBLEP) keep square and saw from sounding harsh.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Oscillator {
  Wave wave;
  double phase = 0;
  uint32_t noise = 0;
  double Next(double freq) {
    double dt = std::min(0.5, freq / kRate);
    double out = 0;
    switch (wave) {
      case Wave::Sine:
        out = std::sin(2 * kPi * phase);
        break;
      case Wave::Triangle:
        out = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Wave::Saw:
        out = 2 * phase - 1 - Blep(phase, dt);
        break;
      case Wave::Square: {
        out = (phase < 0.5 ? 1 : -1) + Blep(phase, dt) - Blep(std::fmod(phase + 0.5, 1.0), dt);
        break;
      }
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        out = static_cast<double>(noise) / 2147483648.0 - 1;
        break;
    }
    phase += dt;
    if (phase >= 1) phase -= 1;
    return out;
  }
};

// A state-variable filter in its trapezoidal form: stable under fast sweeps.
struct Filter {
  double ic1 = 0, ic2 = 0;
  double Run(double in, double cutoff, double q, bool high) {
    double g = std::tan(kPi * std::min(cutoff, kRate * 0.45) / kRate);
    double k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = in - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return high ? in - k * v1 - v2 : v2;
  }
};

double Along(const Sweep& s, double u) {
  // Exponential, as the ear hears pitch and brightness.
  return s.from * std::pow(s.to / s.from, std::clamp(u, 0.0, 1.0));
}

// In a loop, a steady rate must fit a whole number of cycles into the loop.
double Fit(double hz, double length) { return hz > 0 ? std::max(1.0, std::round(hz * length)) / length : hz; }

std::vector<Event> Schedule(const Recipe& r, const Voice& v, double copy_offset) {
  std::vector<Event> events;
  if (v.notes.empty()) {
    double gate = v.gate ? *v.gate : r.length - v.at - v.env.release;
    events.push_back({copy_offset + v.at, std::max(0.0, gate), v.freq.from, v.freq.to});
    return events;
  }
  double beat = 60.0 / r.tempo;
  double t = v.at;
  for (int rep = 0; rep < v.repeat; ++rep)
    for (auto& step : v.notes) {
      double len = step.beats * beat;
      // A voice's sweep bends each of its notes by the same ratio (a kick drum, a slide).
      double bend = v.freq.from > 0 ? v.freq.to / v.freq.from : 1;
      if (step.freq)
        events.push_back(
            {copy_offset + t, v.gate ? std::min(*v.gate, len) : len, *step.freq, *step.freq * bend});
      t += len;
    }
  return events;
}

}  // namespace

Rendered Render(const Recipe& r, std::vector<RecipeError>& errors) {
  size_t n = static_cast<size_t>(std::llround(r.length * kRate));
  // A loop is rendered twice in a row and the second copy kept: it begins with the tails of
  // the notes that end the first, exactly as it will when it repeats, and its filters are warm.
  int copies = r.loop ? 2 : 1;
  std::vector<double> mix(n * copies, 0.0);
  unsigned voice_index = 0;
  for (auto& v : r.voices) {
    ++voice_index;
    double trem = r.loop ? Fit(v.tremolo_hz, r.length) : v.tremolo_hz;
    double vib = r.loop ? Fit(v.vibrato_hz, r.length) : v.vibrato_hz;
    Oscillator osc{v.wave};
    osc.noise = (r.seed * 2654435761u) ^ (voice_index * 40503u) ^ 0x9e3779b9u;
    if (osc.noise == 0) osc.noise = 1;
    Filter low, high;
    // A drone of a loop sounds throughout, at a steady level, in whole cycles.
    bool drone = r.loop && v.notes.empty() && !v.gate;
    Envelope env = drone ? Envelope{0, 0, 1, 0} : v.env;
    for (int copy = 0; copy < (drone ? 1 : copies); ++copy)
      for (auto& e : drone ? std::vector<Event>{{0, copies * r.length, Fit(v.freq.from, r.length),
                                                 Fit(v.freq.to, r.length)}}
                           : Schedule(r, v, copy * r.length)) {
        double span = e.gate + env.release;
        if (!r.loop && e.start + span > r.length + 1e-9)
          errors.push_back({v.line, "this voice runs " + std::to_string(e.start + span - r.length) +
                                        " s past the end; shorten it or lengthen the sound"});
        size_t first = static_cast<size_t>(std::llround(e.start * kRate));
        size_t count = static_cast<size_t>(std::ceil(span * kRate));
        osc.phase = 0;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
          double t = static_cast<double>(i) / kRate;
          double u = e.gate > 0 ? t / e.gate : 1;
          double freq = Along({e.from, e.to}, u);
          double abs_t = e.start + t;
          if (vib > 0) freq *= std::pow(2.0, v.vibrato_cents / 1200 * std::sin(2 * kPi * vib * abs_t));
          double s = osc.Next(freq);
          if (v.lowpass) s = low.Run(s, Along(*v.lowpass, u), v.resonance, false);
          if (v.highpass) s = high.Run(s, Along(*v.highpass, u), v.resonance, true);
          double level = v.gain * Level(env, t, e.gate);
          if (trem > 0) level *= 1 - v.tremolo_depth * 0.5 * (1 - std::cos(2 * kPi * trem * abs_t));
          mix[first + i] += s * level;
        }
      }
  }
  Rendered out;
  auto begin = mix.begin() + static_cast<ptrdiff_t>(n * (copies - 1));
  for (auto it = begin; it != mix.end(); ++it) out.peak = std::max(out.peak, std::abs(*it));
  out.pcm.rate = kRate;
  out.pcm.channels = 1;
  out.pcm.samples.resize(n);
  if (out.peak < 1e-6) {
    errors.push_back({0, "the sound is silent"});
    return out;
  }
  double scale = std::pow(10.0, r.peak_db / 20) / out.peak;
  for (size_t i = 0; i < n; ++i)
    out.pcm.samples[i] = static_cast<int16_t>(std::lround(std::clamp(begin[i] * scale, -1.0, 1.0) * 32767));
  return out;
}

double SeamRatio(const audio::Pcm& pcm) {
  const auto& s = pcm.samples;
  if (s.size() < 3) return 0;
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += std::abs(static_cast<double>(s[i]) - s[i - 1]);
  double typical = sum / static_cast<double>(s.size() - 1);
  double seam = std::abs(static_cast<double>(s.front()) - s.back());
  return typical > 0 ? seam / typical : (seam > 0 ? 1e9 : 0);
}

}  // namespace kestrune::pack::sounds
