#pragma once
// Entity templates. Templates come from two lists on one lasting entity: those baked with the
// scene (indices below 1000) and those converted at run time from the template object (index
// minus 1000). The holder also carries the simulation's random generator; both outlive scene
// unloads because the template object is converted only once per run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/bridge/components/render.h"
#include "battle/bridge/components/world.h"
#include "platform/ecs/world.h"
#include "platform/physics/collider.h"

namespace kestrune::battle {

// The template indices the simulation names.
enum class eSpawnEntityIndex : int {
  enemy = 0,
  gunBullet = 1,
  gunMuzzle = 2,
  missleBullet = 3,
  EnemyMuzzle = 6,
  ForceFieldCollider = 1001,
  GravityFiled = 1009,
  SpaceRiftSkill = 1010,
  DivisionSkill = 1011,
  CrushingSkill = 1012,
  TornadoSkill = 1018,
  SwordAOESkill = 1019,
  ShiXiangZhen = 1030,
};

// One object of the template object's list, as the scene describes it.
struct TemplateObject {
  struct Box {
    glm::vec3 center{0.f}, size{1.f};
  };
  struct Sphere {
    glm::vec3 center{0.f};
    float radius = 0.5f;
  };
  struct Capsule {
    glm::vec3 center{0.f};
    float radius = 0.5f, height = 2.f;
  };
  std::string name;
  int layer = 0;
  glm::vec3 local_scale{1.f};
  std::optional<Box> box;
  std::optional<Sphere> sphere;
  std::optional<Capsule> capsule;
  EntityLook look;     // how its instances are drawn; no model draws nothing
  bool enemy = false;  // a baked enemy template: its instances start as a 30-point enemy
};

// The collider of a converted template, a trigger filtered by its layer; null when the object
// has no box, sphere or capsule (a warning names it).
std::shared_ptr<const physics::Collider> CreatePhysicsCollider(const TemplateObject& obj);
// Adds the collider and a still body to the template; null, and nothing added, for an object
// on layer 0 or without a usable collider.
std::shared_ptr<const physics::Collider> SetPhysics(ecs::World& w, const TemplateObject& obj,
                                                    ecs::Entity entity);

// Creates the holder entity from the scene's baked templates; `engine_random` is the host's
// random integer in [1, 99999999) that seeds the generator.
ecs::Entity BakeSpawnAuthoring(ecs::World& w, const std::vector<ecs::Entity>& prefabs,
                               MaterialChangerComp materials, int engine_random);
// A baked template entity from its description: a dynamic transform at its scale, the trigger
// collider of its layer, its look, and the enemy defaults for an enemy template.
ecs::Entity BakeTemplate(ecs::World& w, const TemplateObject& obj);
uint32_t SeedFromEngineRandom(int engine_random);

// Appends one converted template per object, in list order.
void ConvertTemplates(ecs::World& w, const std::vector<TemplateObject>& objects);

// An instance of the template at `index`; an instance of a converted template waits far out of
// sight, at (1, 20000, 1), until its handler places it.
ecs::Entity InstantiatePrefab(ecs::World& w, int index);
inline ecs::Entity InstantiatePrefab(ecs::World& w, eSpawnEntityIndex index) {
  return InstantiatePrefab(w, int(index));
}

}  // namespace kestrune::battle
