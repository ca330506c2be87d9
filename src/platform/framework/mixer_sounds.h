#pragma once
// The sound groups' backend over the mixer: clips are assets of the store (packed WAV files),
// loaded on first use and cached.
#include "platform/assets/store.h"
#include "platform/audio/mixer.h"
#include "platform/framework/sounds.h"

namespace kestrune::framework {

class MixerSounds : public SoundBackend {
 public:
  // Registers the clip loader on the store; both must outlive this.
  MixerSounds(audio::Mixer& mixer, assets::Store& store);

  uint32_t Play(const std::string& asset, float volume, float pitch, bool loop, float fade_in) override;
  void Stop(uint32_t id, float fade_out) override { mixer_.Stop(id, fade_out); }
  bool IsPlaying(uint32_t id) const override { return mixer_.IsPlaying(id); }
  void SetVolume(uint32_t id, float volume) override { mixer_.SetVolume(id, volume); }

 private:
  audio::Mixer& mixer_;
  assets::Store& store_;
};

}  // namespace kestrune::framework
