/*
 * Finds a clip by name, loading it on a miss and remembering failures too.
 */
#include "platform/audio/clip_cache.h"

namespace kestrune::audio {

ClipRef ClipCache::Get(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) it = clips_.emplace(name, mixer_.LoadClip(root_ / name)).first;
  return it->second;
}

}  // namespace kestrune::audio
