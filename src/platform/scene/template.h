#pragma once
// Templates: node trees written as XML (layouts, objects, scenes), with shared styles and
// includes, instantiated into scene nodes. Each facility registers the components it knows by
// element name, so a layout can say <image sprite="kit/panel"/> without the scene knowing
// what an image is.
//
//   <template>
//     <styles src="kit/styles.xml"/>             shared styles from another file
//     <style name="Title" size="36" color="#EAF2FF"/>
//     <node name="Root" layer="UI">
//       <rect anchor-min="0 0" anchor-max="1 1"/>
//       <text style="Title" value="标题"/>       attributes of the style, then its own
//       <include src="kit/button_gold.xml" name="Btn_OK"/>   another template's root, renamed
//       <node name="Child" position="0 120 0" active="false"> ... </node>
//     </node>
//   </template>
//
// A style file holds <styles> with <style> and further <styles src=""/> elements; a style may
// start from another (style="Base"). Paths are relative to the data folder and may leave out
// the extension. Node attributes: name, layer (a name or 0..31), tag, active, position,
// rotation (Euler degrees, applied z, x, y) and scale (one number or three). Attributes of
// <include> other than src replace those of the included root, and its child elements are
// added to that root. Inside an <include>, <part path="Bar/Text" active="false"> does the
// same for a node of the included tree (nested parts start from it), and <remove
// path="Bar/Close"/> takes one out. A template's root may itself be an <include>: a kit part
// changed once for several windows. A component element a node already has changes only the
// attributes it gives.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace kestrune::scene {

class Node;

// The attributes of one component element after styles are applied. Readers throw
// TemplateError naming file, line and what was expected.
class Attributes {
 public:
  Attributes(std::string file, int line) : file_(std::move(file)), line_(line) {}
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  bool Has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
  std::string String(std::string_view name, std::string_view fallback = "") const;
  float Float(std::string_view name, float fallback = 0) const;
  int Int(std::string_view name, int fallback = 0) const;
  bool Bool(std::string_view name, bool fallback = false) const;
  glm::vec2 Vec2(std::string_view name, glm::vec2 fallback = glm::vec2(0)) const;
  glm::vec3 Vec3(std::string_view name, glm::vec3 fallback = glm::vec3(0)) const;
  glm::vec4 Vec4(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const;
  // "#RRGGBB", "#RRGGBBAA" or a named colour (white, black, red, green, blue, yellow, gray,
  // clear); components 0..1 as written, straight alpha.
  glm::vec4 Color(std::string_view name, glm::vec4 fallback = glm::vec4(1)) const;
  const std::unordered_map<std::string, std::string>& all() const { return values_; }
  [[noreturn]] void Fail(std::string_view what) const;
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
  std::unordered_map<std::string, std::string> values_;
};

struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Adds the component that an element describes to the node.
using ComponentFactory = std::function<void(Node& node, const Attributes& attributes)>;
void RegisterComponent(const std::string& element, ComponentFactory factory);
const ComponentFactory* FindComponent(const std::string& element);
// Every element registered so far, sorted.
std::vector<std::string> ComponentElementNames();

// One node of a parsed template with its styles applied and includes resolved.
struct TemplateNode {
  Attributes attributes{"", 0};                                // of the <node> element
  std::vector<std::pair<std::string, Attributes>> components;  // element name, attributes
  std::vector<TemplateNode> children;
};

// Reads a template or style file by its path under the data folder, extension included;
// throws when there is none.
using TemplateReader = std::function<std::string(const std::string& path)>;

// A parsed template, immutable and shared; Instantiate builds a fresh node tree each time.
class Template {
 public:
  // Parses `xml`, the text of `file`, reading styles and includes through `read`.
  static std::shared_ptr<const Template> Parse(const std::string& file, std::string_view xml,
                                               const TemplateReader& read);
  const std::string& file() const { return file_; }
  const TemplateNode& root() const { return root_; }
  // A new free node tree; its components' OnCreate and OnEnable run once the whole tree is
  // built. Throws TemplateError for an element no facility registered.
  std::shared_ptr<Node> Instantiate() const;

 private:
  std::string file_;
  TemplateNode root_;
};

// The file a template path names: "UI/Win" and "UI/Win.prefab" both give "UI/Win.xml".
std::string TemplateFile(std::string_view path);

}  // namespace kestrune::scene
