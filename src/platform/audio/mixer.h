#pragma once
// Plays clips through OpenAL with volume, pitch, looping and fades. Every play gets an id,
// never 0, by which it is stopped or changed; an id that has ended is simply ignored. With no
// audio device the mixer runs silent: plays still get ids and end when their clip would
// have, so the game behaves the same.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/pcm.h"

namespace kestrune::audio {

class Clip {
 public:
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  double Seconds() const { return seconds_; }
  const std::string& Name() const { return name_; }

 private:
  friend class Mixer;
  Clip(std::string name, double seconds, unsigned buffer)
      : name_(std::move(name)), seconds_(seconds), buffer_(buffer) {}
  std::string name_;
  double seconds_;
  unsigned buffer_;  // 0 when silent
};
using ClipRef = std::shared_ptr<const Clip>;

struct PlayParams {
  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback rate; 1 is as recorded
  bool loop = false;
  float fade_in = 0;  // seconds from silence to volume
};

class Mixer {
 public:
  enum class Output { Default, Silent };
  explicit Mixer(Output output = Output::Default);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool Silent() const { return context_ == nullptr; }

  ClipRef MakeClip(const Pcm& pcm, std::string name = {});
  // nullptr and a logged error naming the file when it is missing or not a WAV file.
  ClipRef LoadClip(const std::filesystem::path& file);

  // The id of the new sound; 0 only when there is no clip.
  uint32_t Play(const ClipRef& clip, const PlayParams& params = {});
  // Fades out over `fade_out` seconds, or stops at once.
  void Stop(uint32_t id, float fade_out = 0);
  void StopAll();
  bool IsPlaying(uint32_t id) const { return voices_.count(id) > 0; }
  void SetVolume(uint32_t id, float volume);
  void SetPitch(uint32_t id, float pitch);
  // Scales every sound; for muting the whole game.
  void SetMasterVolume(float volume);
  size_t PlayingCount() const { return voices_.size(); }
  // Holds every sound where it is (the game went to the background) and lets it go on.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // Once a frame with unscaled time: runs fades and lets go of sounds that ended.
  void Update(double seconds);

 private:
  struct Voice {
    ClipRef clip;
    unsigned source = 0;  // 0 without a free source or device
    float volume = 1, pitch = 1;
    float fade = 1, fade_target = 1, fade_rate = 0;  // gain per second toward the target
    bool loop = false;
    bool stopping = false;
    double position = 0;  // seconds into the clip
  };
  unsigned TakeSource();
  void Apply(const Voice& v) const;
  void Release(Voice& v);

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::unordered_map<uint32_t, Voice> voices_;
  std::vector<unsigned> free_sources_;
  size_t sources_made_ = 0;
  uint32_t next_id_ = 1;
  float master_ = 1;
  bool paused_ = false;
};

}  // namespace kestrune::audio
