/*
 * Builds a node tree from a model's parts and draws each mesh with its own node's matrix and the
 * view's shared material values. Attach builds the tree once; after that PartMesh::Draw asks its
 * owner for Style each time, so a changed value shows on all parts at the next draw.
 */
#include "platform/render/components/model_view.h"

#include <algorithm>

namespace kestrune::render {

void PartMesh::Draw(Frame3D& frame, const glm::mat4& world) const {
  if (!owner_) return;
  Instance i = owner_->Style();
  i.model = world;
  frame.Add(mesh_, i, owner_->material());
}

ModelView& ModelView::Attach(scene::Node& node, const Model& model, Material material) {
  auto& view = node.Add<ModelView>(model, material);
  view.Build(node, model.root, true);
  return view;
}

void ModelView::Build(scene::Node& node, const ModelPart& part, bool root) {
  scene::Node* at = &node;
  // The root part sits on the given node itself; its own position, rotation and scale are not
  // applied, so the node keeps its placement.
  if (!root) {
    at = node.NewChild(part.name);
    at->position = part.position;
    at->rotation = part.rotation;
    at->scale = part.scale;
    at->layer = node.layer;
  }
  if (part.gpu) {
    at->Add<PartMesh>(part.gpu, this);
    parts_.emplace_back(at);
  }
  for (const ModelPart& c : part.children) Build(*at, c, false);
}

void ModelView::Release() {
  // A part node may be gone already, or outlive the view: then its PartMesh loses its owner and
  // draws nothing. The destructor calls this again after OnDestroy and finds the list empty.
  for (auto& ref : parts_)
    if (ref)
      if (auto* p = ref->Get<PartMesh>(); p && p->owner_ == this) p->owner_ = nullptr;
  parts_.clear();
}

void ModelView::OnDestroy() { Release(); }

void ModelView::Update(float dt) { values_.flash = std::max(0.f, values_.flash - values_.flash_fade * dt); }

Instance ModelView::Style() const {
  Instance i;
  i.tint = values_.tint;
  i.emission = values_.emission;
  i.cutout = values_.cutout;
  i.outline = values_.outline ? values_.outline_color : glm::vec4(0);
  i.flash = values_.flash;
  return i;
}

bool ModelView::SetColor(std::string_view name, const glm::vec4& value) {
  if (name == "_Color" || name == "_BaseColor")
    values_.tint = value;
  else if (name == "_EmissionColor")
    values_.emission = glm::vec3(value);
  else if (name == "_OutlineColor")
    values_.outline_color = value;
  else
    return false;
  return true;
}

bool ModelView::SetFloat(std::string_view name, float value) {
  if (name == "_CutOut")
    values_.cutout = std::clamp(value, 0.f, 1.f);
  else if (name == "_Flash")
    values_.flash = std::clamp(value, 0.f, 1.f);
  else
    return false;
  return true;
}

}  // namespace kestrune::render
