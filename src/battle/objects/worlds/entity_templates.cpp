/*
 * Copies the children of a template object into plain records, from which BakeSpawnList and the
 * simulation's command handlers get their templates. A child without a certain collider or a model
 * view leaves that part of its record at its default.
 */
#include "battle/objects/worlds/entity_templates.h"

#include "platform/render/components/model_view.h"
#include "platform/scene/collider.h"
#include "platform/scene/node.h"

namespace kestrune::battle {

std::vector<TemplateObject> ReadEntityTemplates(scene::Node& root) {
  std::vector<TemplateObject> out;
  for (auto& child : root.children()) {
    TemplateObject& t = out.emplace_back();
    t.name = child->name();
    t.layer = child->layer;
    t.local_scale = child->scale;
    t.enemy = child->tag == "Enemy";
    if (auto* box = child->Get<scene::BoxCollider>()) t.box = TemplateObject::Box{box->center, box->size};
    if (auto* sphere = child->Get<scene::SphereCollider>())
      t.sphere = TemplateObject::Sphere{sphere->center, sphere->radius};
    if (auto* capsule = child->Get<scene::CapsuleCollider>())
      t.capsule = TemplateObject::Capsule{capsule->center, capsule->radius, capsule->height};
    if (auto* view = child->Get<render::ModelView>()) {
      // Only the model's address is kept, so the model must outlive the record; tint and emission
      // are copied.
      t.look.model = &view->model();
      t.look.tint = view->values().tint;
      t.look.emission = view->values().emission;
      t.look.shield = view->material() == render::Material::Shield;
    }
  }
  return out;
}

}  // namespace kestrune::battle
