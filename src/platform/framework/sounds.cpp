/*
 * Plays sounds through groups with a fixed number of agents, each holding one sound at most;
 * serial 0 marks an agent as free. Play only queues a request, and Start, on a later turn of the
 * loop, picks an agent, starts the backend and emits the outcome. Callers know a sound by its
 * serial, the backend by the id kept in the agent.
 */
#include "platform/framework/sounds.h"

#include <fmt/format.h>

#include "platform/async/loop.h"
#include "platform/host/log.h"

namespace kestrune::framework {

uint32_t SilentSounds::Play(const std::string&, float, float, bool loop, float) {
  uint32_t id = next_++;
  if (loop) looping_[id] = true;
  return id;
}

void SoundGroup::SetVolume(float volume) {
  volume_ = volume;
  for (auto& a : agents_)
    if (a.serial) backend_->SetVolume(a.id, Gain(a));
}

void SoundGroup::SetMute(bool mute) {
  mute_ = mute;
  // Sets the unchanged volume again so that each busy agent's gain is sent anew with the new mute
  // flag.
  SetVolume(volume_);
}

// A sound that has ended still counts until Update frees its agent.
size_t SoundGroup::PlayingCount() const {
  size_t n = 0;
  for (auto& a : agents_) n += a.serial != 0;
  return n;
}

bool Sounds::AddGroup(const std::string& name, int agents, bool avoid_same_priority, bool mute,
                      float volume) {
  if (GetGroup(name) || agents <= 0) return false;
  auto g = std::make_unique<SoundGroup>();
  g->name_ = name;
  g->avoid_same_priority_ = avoid_same_priority;
  g->mute_ = mute;
  g->volume_ = volume;
  g->agents_.resize(static_cast<size_t>(agents));
  g->backend_ = &backend_;
  groups_.push_back(std::move(g));
  return true;
}

SoundGroup* Sounds::GetGroup(const std::string& name) const {
  for (auto& g : groups_)
    if (g->name_ == name) return g.get();
  return nullptr;
}

int Sounds::Play(const std::string& asset, const std::string& group, const SoundParams& params,
                 std::any user_data) {
  int serial = ++serial_;
  // An unknown group is kept as null and reported by Start, so the caller has the serial before
  // the failure arrives.
  SoundGroup* g = GetGroup(group);
  pending_[serial] = {asset, g, params, std::move(user_data)};
  async::Current().Post(scope_.Bind([this, serial] { Start(serial); }));
  return serial;
}

void Sounds::Start(int serial) {
  auto it = pending_.find(serial);
  if (it == pending_.end()) return;  // stopped before it started
  Pending p = std::move(it->second);
  pending_.erase(it);
  auto fail = [&](const std::string& error) {
    log::Warn("{}", error);
    on_play_failure.Emit(serial, p.asset, error, p.user_data);
  };
  if (!p.group) return fail(fmt::format("no sound group for '{}'", p.asset));
  // Frees agents whose sounds have ended; otherwise they would count as busy and could make the
  // group refuse.
  Update();
  SoundGroup::Agent* chosen = nullptr;
  for (auto& a : p.group->agents_) {
    if (!a.serial) {
      chosen = &a;
      break;
    }
    // With agents at priorities 3 and 5, a new sound of priority 4 can only replace the 3. If both
    // were at 4, the one started first would go, or the request would fail when
    // avoid_same_priority_ is set.
    bool replaceable =
        a.priority < p.params.priority || (a.priority == p.params.priority && !p.group->avoid_same_priority_);
    if (replaceable && (!chosen || a.priority < chosen->priority ||
                        (a.priority == chosen->priority && a.started < chosen->started)))
      chosen = &a;
  }
  if (!chosen)
    return fail(fmt::format("sound group '{}' has no agent free for '{}'", p.group->name_, p.asset));
  SoundGroup::Agent next{serial, 0, p.params.priority, p.params.volume, p.params.mute, ++starts_};
  next.id = backend_.Play(p.asset, p.group->Gain(next), p.params.pitch, p.params.loop, p.params.fade_in);
  // A sound that cannot play displaces nothing.
  if (!next.id) return fail(fmt::format("sound '{}' cannot play", p.asset));
  // The displaced sound is cut without a fade, and its serial is unknown to Stop and IsPlaying
  // from here on.
  if (chosen->serial) backend_.Stop(chosen->id, 0);
  *chosen = next;
  on_play_success.Emit(serial, p.asset, p.user_data);
}

bool Sounds::Stop(int serial, float fade_out) {
  // Start will find no entry and emit neither signal.
  if (pending_.erase(serial)) return true;
  for (auto& g : groups_)
    for (auto& a : g->agents_)
      if (a.serial == serial) {
        backend_.Stop(a.id, fade_out);
        // The agent is free at once, even if the backend is still fading the old sound out.
        a = {};
        return true;
      }
  return false;
}

void Sounds::StopAllLoading() { pending_.clear(); }

void Sounds::StopAllLoaded(float fade_out) {
  for (auto& g : groups_)
    for (auto& a : g->agents_)
      if (a.serial) {
        backend_.Stop(a.id, fade_out);
        a = {};
      }
}

// Also false for a sound that is queued but not started yet.
bool Sounds::IsPlaying(int serial) const {
  for (auto& g : groups_)
    for (auto& a : g->agents_)
      if (a.serial == serial) return backend_.IsPlaying(a.id);
  return false;
}

void Sounds::Update() {
  for (auto& g : groups_)
    for (auto& a : g->agents_)
      if (a.serial && !backend_.IsPlaying(a.id)) a = {};
}

}  // namespace kestrune::framework
