/*
 * Moves every tween through Seek: Runner::Tick passes it the elapsed time plus the frame's step, a
 * Sequence passes its items their local times, and a completing Kill passes the end. Begin runs
 * once per tween, while completion can be undone by Restart or by a sequence winding back; a kill
 * is final.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace kestrune::tween {

// --- tween ---

void Tween::Bind(scene::Node* node, const void* target) {
  // A null node_ is ambiguous by itself; has_node_ tells a destroyed node from one that was never
  // bound.
  if (node) {
    node_ = node;
    has_node_ = true;
  }
  target_ = target ? target : node;
}

bool Tween::dead() const {
  if (killed_) return true;
  if (has_node_ && !node_) return true;
  if (has_owner_) {
    auto a = owner_.lock();
    if (!a || !*a) return true;
  }
  return false;
}

float Tween::TotalDuration() const {
  // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops make 6.5.
  return loops_ < 0 ? -1.f : delay_ + duration_ * static_cast<float>(loops_);
}

void Tween::Restart() {
  if (killed_) return;
  completed_ = false;
  paused_ = false;
  // begun_ stays set, so the start values first taken are kept and shown again.
  if (begun_ && !dead()) Apply(0);
  elapsed_ = 0;
}

void Tween::Kill(bool complete) {
  if (killed_ || completed_) return;
  // Must come before killed_ is set. A tween that loops for ever has no end to jump to and just
  // stops.
  if (complete && loops_ >= 0) Seek(TotalDuration());
  killed_ = true;
}

bool Tween::Seek(float elapsed) {
  if (completed_) return true;
  float total = TotalDuration();
  bool finished = total >= 0 && elapsed >= total;
  if (finished) elapsed = total;
  elapsed_ = elapsed;
  if (elapsed < delay_ && !finished) return false;
  if (!begun_) {
    begun_ = true;
    Begin();
    if (on_start_) on_start_();
  }
  float t = elapsed - delay_;
  float progress = 1;
  if (duration_ > 0) {
    float cycle = std::floor(t / duration_);
    float frac = t / duration_ - cycle;
    // The exact end would count as the start of another cycle: with duration 2 and 3 loops, t = 6
    // gives cycle 3, fraction 0. This makes it cycle 2, fraction 1.
    if (finished) {
      cycle = static_cast<float>(loops_ - 1);
      frac = 1;
    }
    if (loop_type_ == LoopType::Yoyo && std::fmod(cycle, 2.f) == 1.f) frac = 1 - frac;
    progress = Evaluate(ease_, frac);
  } else if (loop_type_ == LoopType::Yoyo && loops_ % 2 == 0) {
    progress = 0;
  }
  Apply(progress);
  if (on_update_) on_update_();
  if (finished) {
    // Set before the callback, so a Kill from inside it does nothing.
    completed_ = true;
    if (on_complete_) on_complete_();
  }
  return finished;
}

// --- sequence ---

void Sequence::Insert(Tween& t, float start) {
  auto self = t.shared_from_this();
  self->in_sequence_ = true;
  self->paused_ = false;
  items_.push_back({self, start});
  // An endless item reports a negative total and adds no length.
  float end = start + std::max(0.f, self->TotalDuration());
  duration_ = std::max(duration_, end);
}

Sequence& Sequence::Append(Tween& t) {
  // Saved before Insert lengthens duration_, so a later Join starts alongside this tween.
  last_start_ = duration_;
  Insert(t, duration_);
  return *this;
}

Sequence& Sequence::Join(Tween& t) {
  Insert(t, last_start_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  struct Call : Tween {
    Call() : Tween(0) {}
    void Apply(float) override {}
  };
  auto& c = Make<Call>();
  c.OnComplete(std::move(fn));
  return Append(c);
}

void Sequence::Apply(float progress) {
  float time = progress * duration_;
  // A restart or a backward cycle winds the items back.
  for (auto& item : items_) {
    if (item.tween->dead()) continue;
    float local = time - item.start;
    // Seek returns at once on a completed tween, so the flag has to be cleared first.
    if (item.tween->completed_ && local < item.tween->TotalDuration()) item.tween->completed_ = false;
    if (local >= 0 || item.tween->begun_) item.tween->Seek(std::max(0.f, local));
  }
}

Sequence& NewSequence() { return Make<Sequence>(); }

// --- runner ---

void Runner::Tick(float scaled_dt, float unscaled_dt) {
  // The copy keeps each tween alive during its callbacks and lets them add tweens, which first
  // advance on the next tick.
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->in_sequence_ || !t->alive() || t->paused_) continue;
    t->Seek(t->elapsed_ + (t->unscaled_ ? unscaled_dt : scaled_dt));
  }
  std::erase_if(tweens_, [](const auto& t) { return t->in_sequence_ || !t->alive(); });
}

int Runner::KillTarget(const void* target, bool complete) {
  int n = 0;
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->in_sequence_ || !t->alive()) continue;
    if (t->target_ == target || (t->has_node_ && t->node_.get() == target)) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

void Runner::KillAll() {
  // Sets the flag directly, so no OnComplete runs.
  for (auto& t : tweens_) t->killed_ = true;
  tweens_.clear();
}

size_t Runner::Count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->alive(); }));
}

namespace {
Runner g_default;
Runner* g_current = &g_default;
}  // namespace

Runner& Current() { return *g_current; }
// Overrides nest, and must end in reverse order.
RunnerOverride::RunnerOverride(Runner& r) : previous_(g_current) { g_current = &r; }
RunnerOverride::~RunnerOverride() { g_current = previous_; }

}  // namespace kestrune::tween
