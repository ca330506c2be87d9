/*
 * Runs a group's children in the order they were added, between two optional command buffer
 * playbacks, and tears them down in reverse.
 */
#include "platform/ecs/system.h"

#include "platform/host/log.h"

namespace kestrune::ecs {

bool System::ShouldRun(World& world) const {
  for (TypeId t : requires_)
    if (!world.AnyWith(t)) return false;
  return true;
}

SystemGroup::~SystemGroup() = default;

void SystemGroup::OnUpdate(World& world) {
  if (start_) start_->Playback(world);
  for (auto& s : children_) {
    // Asked right before each child runs, so changes made by earlier children in the same update
    // count.
    if (!s->ShouldRun(world)) continue;
    try {
      s->OnUpdate(world);
    } catch (const std::exception& e) {
      // One failing system must not stop the frame.
      log::Error("{}: {}", s->name(), e.what());
    }
  }
  if (end_) end_->Playback(world);
}

void SystemGroup::OnDestroy(World& world) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->OnDestroy(world);
}

}  // namespace kestrune::ecs
