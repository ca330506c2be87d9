#pragma once
// Models described as text: a tree of parts, each placing parametric shapes, read from small
// XML files. A named part is a pivot the game can reach and turn (a turret's "Yaw" and
// "Pitch", an "Emitter" marker); the geometry of unnamed parts is merged into the nearest
// named part above, so a model costs one mesh per pivot that carries shapes.
//
//   <model name="gun">
//     <prism sides="8" radius="3" height="1" color="hull"/>
//     <part name="Yaw" pos="0 1 0">
//       <box size="2 1 2" color="#16224A"/>
//       <repeat count="2" pos="1 0 0"> <part name="Emitter{i}" pos="0 0 4"/> </repeat>
//       (in names {i} is the count of the innermost repeat, from its "from" or 0; {j} the next)
//     </part>
//   </model>
//
// A palette file (<palette><color name="hull" value="#2B3A66"/></palette>) names colours.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/frame3d.h"
#include "platform/render/mesh_data.h"

namespace kestrune::render {

class Renderer;

struct ModelPart {
  std::string name;  // empty only for the root
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  MeshData mesh;                    // this part's own shapes, in its own space
  MeshId gpu = 0;                   // set by ModelLibrary::Upload
  std::vector<ModelPart> children;  // named parts below it

  glm::mat4 LocalMatrix() const;
  const ModelPart* Find(const std::string& part_name) const;  // depth first, itself included
  size_t Triangles() const;
};

struct Model {
  std::string name;
  ModelPart root;
};

struct ContentError {
  std::filesystem::path file;
  int line = 0;
  std::string what;
  std::string Text() const;  // "file:line: what"
};

using Palette = std::map<std::string, uint32_t>;

// Both add to `errors` and return false on bad input; nothing is kept from a bad file.
bool ParsePalette(const std::filesystem::path& file, Palette& palette, std::vector<ContentError>& errors);
bool ParseModel(const std::filesystem::path& file, const Palette& palette, Model& out,
                std::vector<ContentError>& errors);

// Adds every part of an uploaded model to a frame; `turns` rotates named pivots further
// (a turret's "Yaw" and "Pitch").
void AddModel(Frame3D& frame, const Model& model, const glm::mat4& world, const Instance& style = {},
              Material material = Material::Solid, const std::map<std::string, glm::quat>* turns = nullptr);

// All models of a folder: palette.xml first, then every other .xml file.
class ModelLibrary {
 public:
  bool LoadFolder(const std::filesystem::path& folder, std::vector<ContentError>& errors);
  // Puts every part's geometry on the GPU.
  void Upload(Renderer& renderer);
  // Throws std::out_of_range naming the model when there is none of that name.
  const Model& Get(const std::string& name) const;
  const std::map<std::string, Model>& models() const { return models_; }

 private:
  std::map<std::string, Model> models_;
};

}  // namespace kestrune::render
