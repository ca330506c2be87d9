#pragma once
// Systems and groups. A system is a short function over components that runs once a frame in
// its group's fixed order, and only while every component it requires is present on some
// entity (enabled, templates aside): a system that requires a play tag stops when the tag goes.
// A group may play back command buffers when it starts and when it ends; playback happens
// whatever its systems require, so recorded changes land even while the battle is paused.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ecs/command_buffer.h"
#include "platform/ecs/component.h"

namespace kestrune::ecs {

class System {
 public:
  explicit System(std::string name) : name_(std::move(name)) {}
  virtual ~System() = default;
  const std::string& name() const { return name_; }

  virtual void OnCreate(World& world) {}
  virtual void OnUpdate(World& world) = 0;
  virtual void OnDestroy(World& world) {}

  bool ShouldRun(World& world) const;
  template <class... T>
  void RequireForUpdate() {
    (requires_.push_back(TypeOf<T>()), ...);
  }

 private:
  std::string name_;
  std::vector<TypeId> requires_;
};

class SystemGroup : public System {
 public:
  using System::System;
  ~SystemGroup() override;

  // Appends a system; it is created at once.
  template <class S, class... A>
  S& Add(World& world, A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    children_.push_back(std::move(s));
    ref.OnCreate(world);
    return ref;
  }
  void PlaybackAtStart(CommandBuffer* cb) { start_ = cb; }
  void PlaybackAtEnd(CommandBuffer* cb) { end_ = cb; }
  void OnUpdate(World& world) override;
  void OnDestroy(World& world) override;
  const std::vector<std::unique_ptr<System>>& systems() const { return children_; }

 private:
  std::vector<std::unique_ptr<System>> children_;
  CommandBuffer* start_ = nullptr;
  CommandBuffer* end_ = nullptr;
};

// A system made of a function, for small steps such as a playback point or the transform
// update.
class FunctionSystem : public System {
 public:
  template <class F>
  FunctionSystem(std::string name, F f) : System(std::move(name)), fn_(std::move(f)) {}
  void OnUpdate(World& world) override { fn_(world); }

 private:
  std::function<void(World&)> fn_;
};

}  // namespace kestrune::ecs
