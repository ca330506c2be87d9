#pragma once
// The one door from the battle code into the simulation. It creates the lasting global entities,
// keeps a table from command name to handler and, once a frame, runs the queued commands in
// posting order. It needs the random generator's holder, so commands posted before a scene
// provides it wait; it does not need the play tag, so commands run while the battle is paused.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/bridge/command_help.h"
#include "battle/bridge/templates.h"
#include "core/events/event.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

class CToECommandSystem : public ecs::System {
 public:
  using Handler = std::function<void(ecs::World&, CommandBase&)>;

  explicit CToECommandSystem(CommandHelp& queue = CommandHelp::Instance());

  void OnCreate(ecs::World& world) override;
  void OnUpdate(ecs::World& world) override;

  // The first registration of a name wins; a second one is logged and ignored.
  void RegisterCommand(const std::string& name, Handler handler);
  template <class C>
  void RegisterCommand(void (*handler)(ecs::World&, C&)) {
    RegisterCommand(C().CommandName,
                    [handler](ecs::World& w, CommandBase& c) { handler(w, static_cast<C&>(c)); });
  }

  // Reads the template list of the template object; set by the scene side.
  std::function<std::vector<TemplateObject>(scene::Node&)> read_templates;

  ecs::Entity TagEntity;
  ecs::Entity GlobalEntity;

 private:
  CommandHelp& queue_;
  std::unordered_map<std::string, Handler> DicCommand;
};

// Destroys every battle entity: template instances, enemies, requests, spawners and records.
// The global values, the tag entity, the template holder and the templates stay.
void ClearWorld(ecs::World& world);

}  // namespace kestrune::battle
