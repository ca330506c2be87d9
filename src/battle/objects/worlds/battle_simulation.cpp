/*
 * Assembles the battle simulation and bakes its spawn templates. The constructor settles the
 * services first, then adds systems and command handlers, and only at the end publishes the world
 * for outside use. The destructor withdraws it before the members go.
 */
#include "battle/objects/worlds/battle_simulation.h"

#include <string>

#include "battle/bridge/command_help.h"
#include "battle/bridge/handlers/requests.h"
#include "battle/objects/bullets/bullet_sync.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/game_services.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/template_index.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "model/hub/game_model.h"
#include "platform/scene/node.h"

namespace kestrune::battle {

SimulationHooks& BattleSimulation::Hooks() {
  static SimulationHooks hooks;
  return hooks;
}

BattleSimulation::BattleSimulation() : frame_(std::make_unique<SimulationFrame>(world_)) {
  wired_ = Hooks();
  // Fills only what is still unset, so a part registered by a battle object wins over the game's
  // own answer.
  FillUnset(wired_, GameSimulationServices());
  const SimulationHooks& h = wired_;
  AddBattleSystems(*frame_, h.battle);
  RegisterFireHandlers(frame_->commands(), h.fire);
  AddBulletSyncSystem(*frame_);
  RegisterSpawnHandlers(frame_->commands(), h.spawn);
  RegisterSkillHandlers(frame_->commands(), h.skills);
  RegisterRequestHandlers(frame_->commands(), h.flagship);
  frame_->commands().read_templates = ReadEntityTemplates;
  UseSimulationWorld(&world_, &frame_->physics());
}

BattleSimulation::~BattleSimulation() {
  UseSimulationWorld(nullptr);
  // Commands posted for a frame that will not come go back to their pool.
  auto& queue = CommandHelp::Instance();
  // The queue is emptied only after the loop, which is still walking it while commands are
  // released.
  for (auto* c : queue.Pending()) queue.Release(*c);
  queue.Pending().clear();
}

bool BakeSpawnList(ecs::World& w, scene::Node& list, int engine_random) {
  // This singleton's presence counts as the sign that the list is already baked.
  if (w.HasSingleton<RandomSingleton>()) return false;
  std::vector<TemplateObject> objects = ReadEntityTemplates(list);
  std::vector<ecs::Entity> prefabs;
  int next = 0;
  for (const TemplateObject& obj : objects) {
    // Children numbered 2, none, 1 go to indices 2, 3 and 1: the first pads 0 and 1 with empty
    // templates, and the last replaces the padding at 1.
    int index = TemplateIndex(obj.name, next);
    while (int(prefabs.size()) < index) prefabs.push_back(BakeTemplate(w, {}));
    ecs::Entity e = BakeTemplate(w, obj);
    // An index already filled, by padding or by an earlier child, goes to the later child, and the
    // old entity is destroyed.
    if (index < int(prefabs.size())) {
      w.Destroy(prefabs[index]);
      prefabs[index] = e;
    } else {
      prefabs.push_back(e);
    }
    next = index + 1;
  }
  MaterialChangerComp materials{int(eBattleMaterial::Dead), int(eBattleMaterial::SpaceRift),
                                int(eBattleMaterial::Electric), int(eBattleMaterial::SwordArea)};
  BakeSpawnAuthoring(w, prefabs, materials, engine_random);
  return true;
}

}  // namespace kestrune::battle
