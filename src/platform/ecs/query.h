#pragma once
// Queries: every entity that has the listed components (enabled where they are enableable),
// in a repeatable order: archetypes in the order the world made them, rows in storage order.
// Templates and disabled entities are left out unless asked for.
//
//   world.Query<LocalTransform, Velocity>().Without<Frozen>().ForEach(
//       [dt](LocalTransform& t, Velocity& v) { t.position += v.value * dt; });
#include <algorithm>
#include <array>
#include <span>
#include <tuple>
#include <vector>

#include "platform/ecs/command_buffer.h"
#include "platform/ecs/world.h"
#include "platform/jobs/jobs.h"

namespace kestrune::ecs {

// A run of at most kChunkRows rows of one archetype.
struct Chunk {
  Archetype* archetype = nullptr;
  uint32_t begin = 0, end = 0;
  uint32_t index = 0;  // position among the query's chunks
  const std::vector<int>* enabled_cols = nullptr;
  const std::vector<int>* disabled_cols = nullptr;

  uint32_t size() const { return end - begin; }
  std::span<const Entity> Entities() const { return {archetype->entities.data() + begin, size()}; }
  template <class T>
  T* Get() const {
    int c = archetype->Find(TypeOf<T>());
    return c < 0 ? nullptr : archetype->Data<T>(c) + begin;
  }
  template <class T>
  bool Has() const {
    return archetype->Find(TypeOf<T>()) >= 0;
  }
  // Whether every row passes: the query checks no enableable component here.
  bool AllPass() const { return enabled_cols->empty() && disabled_cols->empty(); }
  // Whether row i (0-based in the chunk) passes the query's enabled filters.
  bool Passes(uint32_t i) const {
    for (int c : *enabled_cols)
      if (!archetype->enabled[c][begin + i]) return false;
    for (int c : *disabled_cols)
      if (archetype->enabled[c][begin + i]) return false;
    return true;
  }
};

template <class... T>
class Query {
  static_assert(((!std::is_empty_v<T>)&&...), "tags go in With<>, not in the component list");

 public:
  explicit Query(World& w) : w_(&w) { all_ = {TypeOf<T>()...}; }

  template <class U>
  Query& With() {
    all_.push_back(TypeOf<U>());
    Reset();
    return *this;
  }
  template <class U>
  Query& Without() {
    none_.push_back(TypeOf<U>());
    Reset();
    return *this;
  }
  Query& IncludePrefabs() {
    prefabs_ = true;
    Reset();
    return *this;
  }
  Query& IncludeDisabled() {
    disabled_ = true;
    Reset();
    return *this;
  }

  // f(Entity, T&...) or f(T&...).
  template <class F>
  void ForEach(F&& f) {
    Refresh();
    IterationGuard guard(*w_);
    for (Match& m : matches_) {
      Archetype& a = *m.archetype;
      uint32_t n = a.size();
      if (n == 0) continue;
      auto cols = Columns(m, std::index_sequence_for<T...>{});
      const Entity* ents = a.entities.data();
      if (m.enabled.empty() && m.disabled.empty()) {
        for (uint32_t r = 0; r < n; ++r) Call(f, ents[r], cols, r, std::index_sequence_for<T...>{});
        continue;
      }
      Chunk all{&a, 0, n, 0, &m.enabled, &m.disabled};
      for (uint32_t r = 0; r < n; ++r)
        if (all.Passes(r)) Call(f, ents[r], cols, r, std::index_sequence_for<T...>{});
    }
  }

  // Runs f(Entity, CommandBuffer&, T&...) over the chunks on the job workers when
  // there are enough rows to pay for them. Each chunk records
  // into its own buffer; the buffers are appended to `out` in chunk order.
  template <class F>
  void ParallelForEach(CommandBuffer& out, F&& f) {
    ParallelForEachChunk(out, [&f](const Chunk& c, CommandBuffer& cb) {
      auto cols = std::make_tuple(c.Get<T>()...);
      auto ents = c.Entities();
      for (uint32_t r = 0; r < c.size(); ++r) {
        if (!c.Passes(r)) continue;
        std::apply([&](auto*... p) { f(ents[r], cb, p[r]...); }, cols);
      }
    });
  }

  template <class F>
  void ParallelForEachChunk(CommandBuffer& out, F&& f) {
    std::vector<Chunk> chunks = Chunks();
    std::vector<CommandBuffer> local(chunks.size());
    {
      IterationGuard guard(*w_);
      jobs::ForIfWorthIt(chunks.size(), Rows(chunks), [&](size_t i) { f(chunks[i], local[i]); });
    }
    for (auto& cb : local) out.Append(std::move(cb));
  }

  // Runs f(const Chunk&) over the chunks on the job workers, for jobs that change values only.
  template <class F>
  void ParallelForChunks(F&& f) {
    std::vector<Chunk> chunks = Chunks();
    IterationGuard guard(*w_);
    jobs::ForIfWorthIt(chunks.size(), Rows(chunks), [&](size_t i) { f(chunks[i]); });
  }

  static size_t Rows(const std::vector<Chunk>& chunks) {
    size_t n = 0;
    for (const Chunk& c : chunks) n += c.size();
    return n;
  }

  std::vector<Chunk> Chunks() {
    Refresh();
    std::vector<Chunk> out;
    for (Match& m : matches_) {
      uint32_t n = m.archetype->size();
      for (uint32_t b = 0; b < n; b += kChunkRows)
        out.push_back(
            {m.archetype, b, std::min(n, b + kChunkRows), uint32_t(out.size()), &m.enabled, &m.disabled});
    }
    return out;
  }

  size_t Count() {
    size_t n = 0;
    ForEachEntity([&](Entity) { ++n; });
    return n;
  }
  bool Empty() {
    Refresh();
    for (Match& m : matches_) {
      Chunk all{m.archetype, 0, m.archetype->size(), 0, &m.enabled, &m.disabled};
      for (uint32_t r = 0; r < all.size(); ++r)
        if (all.Passes(r)) return false;
    }
    return true;
  }
  std::vector<Entity> Entities() {
    std::vector<Entity> out;
    ForEachEntity([&](Entity e) { out.push_back(e); });
    return out;
  }
  template <class F>
  void ForEachEntity(F&& f) {
    Refresh();
    IterationGuard guard(*w_);
    for (Match& m : matches_) {
      Chunk all{m.archetype, 0, m.archetype->size(), 0, &m.enabled, &m.disabled};
      for (uint32_t r = 0; r < all.size(); ++r)
        if (all.Passes(r)) f(m.archetype->entities[r]);
    }
  }

 private:
  struct Match {
    Archetype* archetype;
    std::array<int, sizeof...(T)> cols;
    std::vector<int> enabled;   // enableable required columns
    std::vector<int> disabled;  // enableable excluded columns that are present
  };

  void Reset() {
    matches_.clear();
    seen_ = 0;
    by_type_ = false;
  }
  // Matches the archetypes made since the last call. A query that leaves templates and
  // disabled entities out looks only at the archetypes that hold the rarest of its types.
  void Refresh() {
    auto& arch = w_->archetypes_;
    if (!by_type_ && !prefabs_ && !disabled_ && !all_.empty()) {
      by_type_ = true;
      via_ = *std::min_element(all_.begin(), all_.end(), [&](TypeId a, TypeId b) {
        return w_->Holding(a).size() < w_->Holding(b).size();
      });
    }
    std::span<const uint32_t> holding = by_type_ ? w_->Holding(via_) : std::span<const uint32_t>{};
    for (size_t end = by_type_ ? holding.size() : arch.size(); seen_ < end; ++seen_) {
      Archetype& a = *arch[by_type_ ? holding[seen_] : seen_];
      if ((a.prefab && !prefabs_) || (a.disabled && !disabled_)) continue;
      Match m{&a, {a.Find(TypeOf<T>())...}, {}, {}};
      bool ok = true;
      for (TypeId t : all_) {
        int c = a.Find(t);
        if (c < 0) {
          ok = false;
          break;
        }
        if (a.enableable[c]) m.enabled.push_back(c);
      }
      for (TypeId t : none_) {
        int c = a.Find(t);
        if (c < 0) continue;
        if (!a.enableable[c]) {
          ok = false;
          break;
        }
        m.disabled.push_back(c);
      }
      if (ok) matches_.push_back(std::move(m));
    }
  }
  template <size_t... I>
  auto Columns(Match& m, std::index_sequence<I...>) {
    return std::make_tuple(m.archetype->template Data<T>(m.cols[I])...);
  }
  template <class F, class Cols, size_t... I>
  static void Call(F& f, Entity e, Cols& cols, uint32_t r, std::index_sequence<I...>) {
    if constexpr (std::is_invocable_v<F&, Entity, T&...>)
      f(e, std::get<I>(cols)[r]...);
    else
      f(std::get<I>(cols)[r]...);
  }

  World* w_;
  std::vector<TypeId> all_, none_;
  bool prefabs_ = false, disabled_ = false;
  std::vector<Match> matches_;
  size_t seen_ = 0;  // archetypes looked at: of the world's, or of those holding via_
  bool by_type_ = false;
  TypeId via_ = 0;
};

template <class... T>
ecs::Query<T...> World::Query() {
  return ecs::Query<T...>(*this);
}

}  // namespace kestrune::ecs
