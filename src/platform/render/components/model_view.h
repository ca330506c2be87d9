#pragma once
// A model shown on a node. Building it makes a child node for every named part ("Yaw",
// "Pitch", "Emitter" …) so game code finds and turns them like any other node; each part's mesh
// is drawn with its own node's world matrix. The material values live on the ModelView and
// apply to all of its parts: tint, emission, dissolve, outline and, for shields, the hit flash.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/components/drawable.h"
#include "platform/render/model.h"

namespace kestrune::render {

struct MaterialValues {
  glm::vec4 tint{1};                              // "_Color"; a shield's alpha is its strength
  glm::vec3 emission{0};                          // "_EmissionColor"
  float cutout = 0;                               // "_CutOut": 0 whole … 1 gone
  bool outline = false;                           // the selection highlight
  glm::vec4 outline_color{3.0f, 0.5f, 0.14f, 1};  // "_OutlineColor", bright enough to glow
  float flash = 0;                                // "_Flash": a shield's hit flash, fades by itself
  float flash_fade = 4;                           // flash lost a second
};

class ModelView;

// One part's mesh on its node; drawn with the values of the ModelView it belongs to.
class PartMesh : public Drawable {
 public:
  PartMesh(MeshId mesh, const ModelView* owner) : mesh_(mesh), owner_(owner) {}
  void Draw(Frame3D& frame, const glm::mat4& world) const override;
  MeshId mesh() const { return mesh_; }

 private:
  friend class ModelView;
  MeshId mesh_;
  const ModelView* owner_;
};

class ModelView : public scene::Component {
 public:
  // Adds a view of `model` to `node` and builds its part nodes at once; the model must
  // outlive the view.
  static ModelView& Attach(scene::Node& node, const Model& model, Material material = Material::Solid);
  ModelView(const Model& model, Material material) : model_(&model), material_(material) {}
  ~ModelView() override { Release(); }

  const Model& model() const { return *model_; }
  Material material() const { return material_; }
  MaterialValues& values() { return values_; }
  const MaterialValues& values() const { return values_; }

  // Material values by the names templates and effect scripts use; false (and nothing
  // changes) for a name this material does not have.
  bool SetColor(std::string_view name, const glm::vec4& value);
  bool SetFloat(std::string_view name, float value);
  void SetOutline(bool on) { values_.outline = on; }
  // A shield's hit: the flash jumps to `amount` and fades.
  void Flash(float amount = 1) { values_.flash = amount; }

  // The instance every part draws, without its matrix.
  Instance Style() const;

 protected:
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void Build(scene::Node& node, const ModelPart& part, bool root);
  void Release();

  const Model* model_;
  Material material_;
  MaterialValues values_;
  std::vector<scene::NodeRef> parts_;
};

}  // namespace kestrune::render
