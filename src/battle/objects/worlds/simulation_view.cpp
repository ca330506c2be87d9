#include "battle/objects/worlds/simulation_view.h"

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

}  // namespace

void SimulationView::Draw(render::Frame3D& frame, const glm::mat4&) const {
  ecs::World* w = SimulationWorld();
  if (!w) return;
  w->Query<EntityLook, ecs::LocalToWorld>().Without<DisableRendering>().ForEach(
      [&](ecs::Entity e, const EntityLook& look, const ecs::LocalToWorld& pose) {
        if (!look.model) return;
        render::Instance style;
        style.tint = look.tint;
        style.emission = look.emission;
        if (auto* m = w->TryGet<RenderMaterialComp>(e))
          style.emission = MaterialGlow(m->MaterialId, look.emission);
        render::AddModel(frame, *look.model, pose.matrix, style,
                         look.shield ? render::Material::Shield : render::Material::Solid);
      });
}

void RegisterSimulationView() {
  scene::RegisterComponent("simulation-view",
                           [](scene::Node& node, const scene::Attributes&) { node.Add<SimulationView>(); });
}

}  // namespace kestrune::battle
