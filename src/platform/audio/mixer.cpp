/*
 * Each play becomes a Voice that Update advances until it ends. A voice gets an OpenAL source if
 * the clip has a buffer and a source can be had; otherwise it keeps time by its own position.
 * Sources are made on demand, return to free_sources_ when a voice lets go, and are deleted only
 * with the mixer.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/host/files.h"
#include "platform/host/log.h"

namespace kestrune::audio {
namespace {

// More simultaneous sounds than the game's groups allow; beyond it a sound plays silently.
constexpr size_t kMaxSources = 48;

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

Clip::~Clip() {
  // A clip can outlive the mixer, whose destructor leaves no context current; the buffer call is
  // then skipped.
  if (buffer_ && alcGetCurrentContext()) alDeleteBuffers(1, &buffer_);
}

Mixer::Mixer(Output output) {
  if (output == Output::Silent) return;
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    log::Info("no audio device: sound is off");
    return;
  }
  context_ = alcCreateContext(Dev(device_), nullptr);
  if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
    log::Info("audio device would not start: sound is off");
    if (context_) alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
    context_ = device_ = nullptr;
  }
}

Mixer::~Mixer() {
  // Puts the sources still in use into free_sources_, so the loop below deletes them too, while
  // the context is still current.
  StopAll();
  for (unsigned s : free_sources_)
    if (context_) alDeleteSources(1, &s);
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
  }
  if (device_) alcCloseDevice(Dev(device_));
}

ClipRef Mixer::MakeClip(const Pcm& pcm, std::string name) {
  unsigned buffer = 0;
  if (context_ && !pcm.samples.empty()) {
    // Clears any older error, so the check below reports only on this buffer.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
      log::Warn("sound {}: the device refused it; it plays silently", name);
      if (buffer) alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  // The length comes from the samples even when the buffer is 0, so a silent clip still lasts its
  // time. Plain new is needed because make_shared cannot reach the private constructor.
  return ClipRef(new Clip(std::move(name), pcm.Seconds(), buffer));
}

ClipRef Mixer::LoadClip(const std::filesystem::path& file) {
  auto bytes = host::ReadFile(file);
  if (!bytes) {
    log::Error("sound {}: missing", file.string());
    return nullptr;
  }
  std::string error;
  auto pcm = ParseWav(*bytes, &error);
  if (!pcm) {
    log::Error("sound {}: {}", file.string(), error);
    return nullptr;
  }
  return MakeClip(*pcm, file.filename().string());
}

// Prefers a returned source over a new one. 0 means no device, the limit reached or a refusal by
// OpenAL, and the voice then runs without sound.
unsigned Mixer::TakeSource() {
  if (!context_) return 0;
  if (!free_sources_.empty()) {
    unsigned s = free_sources_.back();
    free_sources_.pop_back();
    return s;
  }
  if (sources_made_ >= kMaxSources) return 0;
  unsigned s = 0;
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++sources_made_;
  return s;
}

void Mixer::Apply(const Voice& v) const {
  if (!v.source) return;
  // The three gains multiply: volume 0.8, fade 0.5 and master 0.5 give 0.2.
  alSourcef(v.source, AL_GAIN, std::clamp(v.volume * v.fade * master_, 0.0f, 1.0f));
  alSourcef(v.source, AL_PITCH, std::clamp(v.pitch, 0.05f, 4.0f));
}

uint32_t Mixer::Play(const ClipRef& clip, const PlayParams& params) {
  if (!clip) return 0;
  uint32_t id = next_id_++;
  if (next_id_ == 0) next_id_ = 1;  // ids are never 0, even after wrapping
  Voice v;
  v.clip = clip;
  v.volume = params.volume;
  v.pitch = params.pitch > 0 ? params.pitch : 1;
  v.loop = params.loop;
  if (params.fade_in > 0) {
    v.fade = 0;
    // A fade-in of 2 s gives 0.5 per second toward the default target of 1.
    v.fade_rate = 1 / params.fade_in;
  }
  if (clip->buffer_) v.source = TakeSource();
  if (v.source) {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip->buffer_));
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // Relative to the listener, with the source left at its default position, so the sound is
    // heard at the listener wherever that is.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    Apply(v);
    // While paused the source is only prepared; SetPaused(false) starts it with the others.
    if (!paused_) alSourcePlay(v.source);
  }
  voices_.emplace(id, std::move(v));
  return id;
}

void Mixer::Release(Voice& v) {
  if (!v.source) return;
  alSourceStop(v.source);
  // OpenAL will not delete a buffer that is still attached to a source, so an idle source must not
  // hold on to one.
  alSourcei(v.source, AL_BUFFER, 0);
  free_sources_.push_back(v.source);
  v.source = 0;
}

void Mixer::Stop(uint32_t id, float fade_out) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  if (fade_out <= 0) {
    Release(it->second);
    voices_.erase(it);
    return;
  }
  Voice& v = it->second;
  // The voice stays in voices_, and IsPlaying stays true, until Update has brought the fade to 0.
  // From a fade of 0.5 over 2 s the rate is 0.25 per second.
  v.stopping = true;
  v.fade_target = 0;
  v.fade_rate = v.fade / fade_out;  // from where it is now to silence in fade_out seconds
}

void Mixer::StopAll() {
  for (auto& [id, v] : voices_) Release(v);
  voices_.clear();
}

void Mixer::SetVolume(uint32_t id, float volume) {
  if (auto it = voices_.find(id); it != voices_.end()) {
    it->second.volume = volume;
    Apply(it->second);
  }
}

void Mixer::SetPitch(uint32_t id, float pitch) {
  if (auto it = voices_.find(id); it != voices_.end() && pitch > 0) {
    it->second.pitch = pitch;
    Apply(it->second);
  }
}

void Mixer::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [id, v] : voices_) Apply(v);
}

void Mixer::SetPaused(bool paused) {
  // Playing a source that already plays would restart it from the beginning, so a repeated call
  // must stop here.
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& [id, v] : voices_)
    if (v.source) paused ? alSourcePause(v.source) : alSourcePlay(v.source);
}

void Mixer::Update(double seconds) {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (v.fade != v.fade_target) {
      float step = static_cast<float>(v.fade_rate * seconds);
      // The min and max keep a long frame from overshooting: 0.9 plus a step of 0.125 stops at a
      // target of 1.
      v.fade = v.fade < v.fade_target ? std::min(v.fade_target, v.fade + step)
                                      : std::max(v.fade_target, v.fade - step);
      Apply(v);
    }
    // Counted in clip time: half a second at pitch 2 advances it by one second.
    v.position += seconds * v.pitch;
    // Testing stopping as well keeps a fade-in, which starts at 0, from counting as ended.
    bool ended = v.stopping && v.fade <= 0;
    if (!v.loop) {
      if (v.source) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        ended = ended || state == AL_STOPPED;
      } else {
        ended = ended || v.position >= v.clip->Seconds();
      }
    }
    if (ended) {
      Release(v);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kestrune::audio
