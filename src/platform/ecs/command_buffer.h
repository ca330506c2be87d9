#pragma once
// Structural changes recorded now and played back later, at a group boundary, on the main
// thread. A command on an entity that is gone by then does nothing; adding a component the
// entity already has overwrites it. Entities created in a buffer get stand-in handles that
// later commands of the same buffer may use, for example to parent one to another. A parallel
// job gives each chunk its own buffer and appends them in chunk order, so playback is the same
// for any number of threads.
#include <functional>
#include <utility>
#include <vector>

#include "platform/ecs/world.h"

namespace kestrune::ecs {

class CommandBuffer {
 public:
  Entity Create();
  Entity Instantiate(Entity prefab);
  void Destroy(Entity e);
  template <class T>
  void Add(Entity e, T value = {}) {
    Record([e, value = std::move(value)](World& w, const Resolver& r) {
      Entity x = r(e);
      if (w.Exists(x)) w.Add<T>(x, value);
    });
  }
  template <class T>
  void Set(Entity e, T value) {
    Add<T>(e, std::move(value));
  }
  template <class T>
  void Remove(Entity e) {
    Record([e](World& w, const Resolver& r) {
      Entity x = r(e);
      if (w.Exists(x)) w.Remove<T>(x);
    });
  }
  template <Enableable T>
  void SetEnabled(Entity e, bool on) {
    Record([e, on](World& w, const Resolver& r) {
      Entity x = r(e);
      if (w.Has<T>(x)) w.SetEnabled<T>(x, on);
    });
  }
  // Adds the buffer when the entity has none yet.
  template <class T>
  void AppendToBuffer(Entity e, T element) {
    Record([e, element = std::move(element)](World& w, const Resolver& r) {
      Entity x = r(e);
      if (!w.Exists(x)) return;
      if (!w.Has<Buffer<T>>(x)) w.AddBuffer<T>(x);
      w.GetBuffer<T>(x).push_back(element);
    });
  }
  void SetParent(Entity child, Entity parent);

  // Moves another buffer's commands to the end of this one.
  void Append(CommandBuffer&& other);
  void Playback(World& world);
  bool Empty() const;

  // Maps the stand-in handles of a segment to the entities made at playback.
  struct Resolver {
    std::vector<Entity>* created;
    uint32_t base;
    Entity operator()(Entity e) const { return e.IsPending() ? (*created)[base + e.index] : e; }
  };

 private:
  using Op = std::function<void(World&, const Resolver&)>;
  struct Segment {
    std::vector<Op> ops;
    uint32_t base = 0;
    bool own = true;
  };
  void Record(Op op);
  Entity Reserve();

  std::vector<Segment> segments_;
  uint32_t total_created_ = 0;
};

}  // namespace kestrune::ecs
