/*
 * Writes and reads 16-bit PCM WAV data, assembling numbers byte by byte so the machine's own byte
 * order does not matter. EncodeWav puts a 44-byte header before the samples. ParseWav walks the
 * chunks, skips unknown ones, requires the format before the data and returns at the first data
 * chunk.
 */
#include "platform/audio/pcm.h"

#include <cstring>

namespace kestrune::audio {
namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
uint32_t Get32(std::string_view b, size_t at) {
  uint32_t v = 0;
  // Highest byte first, since the lowest is stored first. The unsigned cast keeps bytes above 0x7f
  // from being sign-extended.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}
uint16_t Get16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

std::optional<Pcm> Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return std::nullopt;
}

}  // namespace

std::string EncodeWav(const Pcm& pcm) {
  uint32_t data_bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The size leaves out the 8 bytes of the tag and of this field, hence 36 rather than 44.
  Put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(pcm.channels));
  Put32(out, static_cast<uint32_t>(pcm.rate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(out, static_cast<uint32_t>(pcm.rate * pcm.channels * 2));
  Put16(out, static_cast<uint16_t>(pcm.channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, data_bytes);
  for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

std::optional<Pcm> ParseWav(std::string_view b, std::string* error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return Fail(error, "not a WAV file");
  Pcm pcm;
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    auto id = b.substr(at, 4);
    uint32_t size = Get32(b, at + 4);
    at += 8;
    // The loop condition keeps at within the data, so this subtraction cannot wrap, whereas adding
    // a huge size to at might.
    if (size > b.size() - at) return Fail(error, "chunk runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return Fail(error, "format chunk too short");
      if (Get16(b, at) != 1 || Get16(b, at + 14) != 16) return Fail(error, "only 16-bit PCM is supported");
      pcm.channels = Get16(b, at + 2);
      pcm.rate = static_cast<int>(Get32(b, at + 4));
      if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate < 1000 || pcm.rate > 192000)
        return Fail(error, "unsupported channel count or sample rate");
      have_format = true;
    } else if (id == "data") {
      if (!have_format) return Fail(error, "data before format");
      size_t frame_bytes = static_cast<size_t>(pcm.channels) * 2;
      // Drops a partial last frame: 10 bytes of stereo make 2 whole frames, so 4 samples.
      size_t count = (size / frame_bytes) * pcm.channels;
      pcm.samples.resize(count);
      for (size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<int16_t>(Get16(b, at + 2 * i));
      return pcm;
    }
    at += size + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(error, have_format ? "no data chunk" : "no format chunk");
}

}  // namespace kestrune::audio
