/*
 * Queues structural changes as closures and runs them against a World in the order they were
 * queued. A pending handle's index is a position in a list that Playback fills as the creating
 * commands run. Commands sit in segments, each with a base offset, so that buffers joined by
 * Append keep their handles apart.
 */
#include "platform/ecs/command_buffer.h"

#include "platform/host/log.h"

namespace kestrune::ecs {

void CommandBuffer::Record(Op op) {
  // Appended segments carry their own base, so a command recorded after them needs a new segment
  // with base 0.
  if (segments_.empty() || !segments_.back().own) segments_.push_back({});
  segments_.back().ops.push_back(std::move(op));
}

Entity CommandBuffer::Reserve() { return Entity{total_created_++, kPendingVersion}; }

Entity CommandBuffer::Create() {
  Entity e = Reserve();
  Record([e](World& w, const Resolver& r) { (*r.created)[r.base + e.index] = w.Create(); });
  return e;
}

Entity CommandBuffer::Instantiate(Entity prefab) {
  Entity e = Reserve();
  Record([e, prefab](World& w, const Resolver& r) {
    Entity p = r(prefab);
    if (w.Exists(p)) (*r.created)[r.base + e.index] = w.Instantiate(p);
  });
  return e;
}

void CommandBuffer::Destroy(Entity e) {
  Record([e](World& w, const Resolver& r) { w.Destroy(r(e)); });
}

void CommandBuffer::SetParent(Entity child, Entity parent) {
  Record([child, parent](World& w, const Resolver& r) {
    Entity c = r(child), p = r(parent);
    // A null parent is passed on; one that was named but is gone drops the command.
    if (!w.Exists(c) || (parent && !w.Exists(p))) return;
    w.SetParent(c, p);
  });
}

void CommandBuffer::Append(CommandBuffer&& other) {
  for (Segment& s : other.segments_) {
    // With 3 entities reserved here, the other buffer's handle 1 resolves to slot 4.
    s.base += total_created_;
    s.own = false;
    segments_.push_back(std::move(s));
  }
  total_created_ += other.total_created_;
  other.segments_.clear();
  other.total_created_ = 0;
}

bool CommandBuffer::Empty() const {
  for (auto& s : segments_)
    if (!s.ops.empty()) return false;
  return true;
}

void CommandBuffer::Playback(World& world) {
  // Take the commands first: a command may record into this buffer again.
  std::vector<Segment> segments = std::move(segments_);
  std::vector<Entity> created(total_created_);
  segments_.clear();
  total_created_ = 0;
  for (Segment& s : segments) {
    Resolver r{&created, s.base};
    for (Op& op : s.ops) {
      // An EcsError ends only the command that threw it.
      try {
        op(world, r);
      } catch (const EcsError& e) {
        log::Error("command buffer: {}", e.what());
      }
    }
  }
}

}  // namespace kestrune::ecs
