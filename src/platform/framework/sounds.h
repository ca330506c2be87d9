#pragma once
// Sound groups with agents. A group has a fixed number of agents (sounds that can play at
// once), a volume and a mute flag. Playing a sound gives a serial id (never 0) at once and
// starts it on a later turn; it takes a free agent, else the agent of the lowest-priority
// sound below it (or equal to it, unless the group avoids that), else it fails. The sound
// itself is played by a backend: the mixer, or the silent one.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/scope.h"
#include "platform/async/signal.h"

namespace kestrune::framework {

struct SoundParams {
  int priority = 0;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  float fade_in = 0;
  bool mute = false;
};

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // The id of the started sound, or 0 when it cannot play.
  virtual uint32_t Play(const std::string& asset, float volume, float pitch, bool loop, float fade_in) = 0;
  virtual void Stop(uint32_t id, float fade_out) = 0;
  virtual bool IsPlaying(uint32_t id) const = 0;
  virtual void SetVolume(uint32_t id, float volume) = 0;
};

// Plays nothing: a looping sound lasts until stopped, any other ends at once.
class SilentSounds : public SoundBackend {
 public:
  uint32_t Play(const std::string&, float, float, bool loop, float) override;
  void Stop(uint32_t id, float) override { looping_.erase(id); }
  bool IsPlaying(uint32_t id) const override { return looping_.count(id) > 0; }
  void SetVolume(uint32_t, float) override {}

 private:
  uint32_t next_ = 1;
  std::map<uint32_t, bool> looping_;
};

class SoundGroup {
 public:
  const std::string& name() const { return name_; }
  float volume() const { return volume_; }
  bool mute() const { return mute_; }
  void SetVolume(float volume);
  void SetMute(bool mute);
  size_t agent_count() const { return agents_.size(); }
  size_t PlayingCount() const;

 private:
  friend class Sounds;
  struct Agent {
    int serial = 0;  // 0: free
    uint32_t id = 0;
    int priority = 0;
    float volume = 1;
    bool mute = false;
    uint64_t started = 0;
  };
  float Gain(const Agent& a) const { return mute_ || a.mute ? 0.f : a.volume * volume_; }
  std::string name_;
  bool avoid_same_priority_ = false;
  float volume_ = 1;
  bool mute_ = false;
  std::vector<Agent> agents_;
  SoundBackend* backend_ = nullptr;
};

class Sounds {
 public:
  explicit Sounds(SoundBackend& backend) : backend_(backend) {}

  bool AddGroup(const std::string& name, int agents, bool avoid_same_priority = false, bool mute = false,
                float volume = 1);
  SoundGroup* GetGroup(const std::string& name) const;

  int Play(const std::string& asset, const std::string& group, const SoundParams& params = {},
           std::any user_data = {});
  // Stops a playing sound (fading out) or drops one that has not started; false when unknown.
  bool Stop(int serial, float fade_out = 0);
  void StopAllLoading();
  void StopAllLoaded(float fade_out = 0);
  bool IsLoading(int serial) const { return pending_.count(serial) > 0; }
  bool IsPlaying(int serial) const;

  // Frees the agents whose sounds have ended.
  void Update();

  Signal<int /*serial*/, const std::string& /*asset*/, const std::any&> on_play_success;
  Signal<int /*serial*/, const std::string& /*asset*/, const std::string& /*error*/, const std::any&>
      on_play_failure;

 private:
  struct Pending {
    std::string asset;
    SoundGroup* group;
    SoundParams params;
    std::any user_data;
  };
  void Start(int serial);

  SoundBackend& backend_;
  std::vector<std::unique_ptr<SoundGroup>> groups_;
  std::map<int, Pending> pending_;
  int serial_ = 0;
  uint64_t starts_ = 0;
  Scope scope_;
};

}  // namespace kestrune::framework
