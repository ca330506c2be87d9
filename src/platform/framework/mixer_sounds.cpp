/*
 * Joins the asset store to the mixer: the store learns to turn a WAV path into a clip, and Play
 * fetches that clip before starting it.
 */
#include "platform/framework/mixer_sounds.h"

#include <fmt/format.h>

#include "platform/host/log.h"

namespace kestrune::framework {

MixerSounds::MixerSounds(audio::Mixer& mixer, assets::Store& store) : mixer_(mixer), store_(store) {
  store.SetLoader<audio::Clip>([&mixer](assets::Store& s, const std::string& path) {
    auto clip = mixer.LoadClip(s.Find(path, {".wav"}));
    // Thrown as an AssetError so that Play's catch turns it into id 0, which Sounds::Start reports
    // as a failure.
    if (!clip) throw assets::AssetError(fmt::format("sound '{}' is not a clip", path));
    return clip;
  });
}

uint32_t MixerSounds::Play(const std::string& asset, float volume, float pitch, bool loop, float fade_in) {
  try {
    return mixer_.Play(store_.Get<audio::Clip>(asset), {volume, pitch, loop, fade_in});
  } catch (const assets::AssetError& e) {
    log::Error("{}", e.what());
    return 0;
  }
}

}  // namespace kestrune::framework
