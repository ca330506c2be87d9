#pragma once
// Clips by name, loaded from a folder on first use and kept for the rest of the run; what a
// sound backend needs to play by asset name. A clip that cannot be loaded is reported once.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/audio/mixer.h"

namespace kestrune::audio {

class ClipCache {
 public:
  ClipCache(Mixer& mixer, std::filesystem::path root) : mixer_(mixer), root_(std::move(root)) {}

  // `name` relative to the root, e.g. "UI/btn_click.wav"; nullptr when missing or broken.
  ClipRef Get(const std::string& name);
  // Plays by name; 0 when the clip is missing.
  uint32_t Play(const std::string& name, const PlayParams& params = {}) {
    return mixer_.Play(Get(name), params);
  }
  void Clear() { clips_.clear(); }

 private:
  Mixer& mixer_;
  std::filesystem::path root_;
  std::unordered_map<std::string, ClipRef> clips_;  // nullptr remembers a failure
};

}  // namespace kestrune::audio
