#pragma once
// Sampled sound in memory and its WAV file form (16-bit PCM, mono or stereo). The pack step
// writes the game's sounds as WAV; the game reads them back with a bounds-checked parser.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::audio {

struct Pcm {
  int rate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved

  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

std::string EncodeWav(const Pcm& pcm);
// nullopt and a reason for anything but a well-formed 16-bit PCM file.
std::optional<Pcm> ParseWav(std::string_view bytes, std::string* error = nullptr);

}  // namespace kestrune::audio
