#include "battle/objects/worlds/simulation_view.h"

#include <algorithm>
#include <cmath>

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/render.h"
#include "battle/objects/worlds/simulation_access.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/render/model.h"
#include "platform/scene/template.h"

namespace kestrune::battle {
namespace {

// What killed an enemy glows through it while it shrinks away.
glm::vec3 MaterialGlow(int material, glm::vec3 own) {
  switch (eBattleMaterial(material)) {
    case eBattleMaterial::Dead:
      return {1.6f, 0.55f, 0.12f};
    case eBattleMaterial::Electric:
      return {0.35f, 0.9f, 2.2f};
    case eBattleMaterial::SpaceRift:
      return {1.1f, 0.3f, 1.9f};
    case eBattleMaterial::SwordArea:
      return {2.0f, 1.6f, 0.5f};
    default:
      return own;
  }
}

// A stacked group's top level keeps its colours under a lit ember edge; each level below is
// darker, as if in the shade of the one above.
constexpr glm::vec4 kTopEdge{1.6f, 0.7f, 0.3f, 1};
// Ore, the mine field's prize, carries a gold edge that picks it out of the swarm.
constexpr glm::vec4 kOreEdge{1.7f, 1.25f, 0.35f, 1};
constexpr uint8_t kOre = 1;  // the enemy type of ore
constexpr float kLevelShade = 0.3f;

void ShadeLevel(render::Instance& style, const StackLevel& level) {
  if (level.below_top == 0) {
    style.outline = kTopEdge;
    return;
  }
  float light = std::max(1 - kLevelShade * level.below_top, 0.25f);
  style.tint = glm::vec4(glm::vec3(style.tint) * light, style.tint.a);
}

// A camera that shows a wider stretch of the field draws the enemies larger, by up to a third
// of their size, so a swarm still reads from the highest steps; their colliders stay as they are.
// The measure is half the width the view spans at its height: about 90 from the nearest top
// step, 160 from the highest.
constexpr float kNearHalfWidth = 100, kMaxGrowth = 1.35f;

float EnemyGrowth(const render::Camera& camera) {
  const float zoom = camera.projection[0][0];
  if (zoom <= 0) return 1;
  const float halfWidth = camera.position.y / zoom;
  return std::clamp(std::pow(halfWidth / kNearHalfWidth, 0.75f), 1.f, kMaxGrowth);
}

}  // namespace

void SimulationView::Draw(render::Frame3D& frame, const glm::mat4&) const {
  ecs::World* w = SimulationWorld();
  if (!w) return;
  const float growth = EnemyGrowth(frame.camera);
  auto draw = [&](ecs::Entity e, const EntityLook& look, const ecs::LocalToWorld& pose,
                  const StackLevel* level, float scale, bool ore = false) {
    if (!look.model) return;
    render::Instance style;
    style.tint = look.tint;
    style.emission = look.emission;
    if (ore) style.outline = kOreEdge;
    if (auto* m = w->TryGet<RenderMaterialComp>(e))
      style.emission = MaterialGlow(m->MaterialId, look.emission);
    if (level) ShadeLevel(style, *level);
    glm::mat4 matrix = pose.Matrix(w->TryGet<ecs::PostTransformMatrix>(e));
    if (scale != 1) {
      matrix[0] *= scale;
      matrix[1] *= scale;
      matrix[2] *= scale;
    }
    render::AddModel(frame, *look.model, matrix, style,
                     look.shield ? render::Material::Shield : render::Material::Solid);
  };
  w->Query<EntityLook, ecs::LocalToWorld>()
      .Without<DisableRendering>()
      .Without<StackLevel>()
      .Without<EnemyComp>()
      .ForEach([&](ecs::Entity e, const EntityLook& look, const ecs::LocalToWorld& pose) {
        draw(e, look, pose, nullptr, 1);
      });
  w->Query<EntityLook, ecs::LocalToWorld, EnemyComp>()
      .Without<DisableRendering>()
      .Without<StackLevel>()
      .ForEach(
          [&](ecs::Entity e, const EntityLook& look, const ecs::LocalToWorld& pose, const EnemyComp& enemy) {
            draw(e, look, pose, nullptr, growth, enemy.EnemyType == kOre);
          });
  w->Query<EntityLook, ecs::LocalToWorld, StackLevel>().Without<DisableRendering>().ForEach(
      [&](ecs::Entity e, const EntityLook& look, const ecs::LocalToWorld& pose, const StackLevel& level) {
        draw(e, look, pose, &level, growth);
      });
}

void RegisterSimulationView() {
  scene::RegisterComponent("simulation-view",
                           [](scene::Node& node, const scene::Attributes&) { node.Add<SimulationView>(); });
}

}  // namespace kestrune::battle
