/*
 * Turns XML palettes and models into trees of ModelPart and feeds those trees to the renderer.
 * LoadFolder parses the palette before the models, because colour names are resolved to packed
 * values while shapes are read. ParseModel hands the root to ModelBuilder, whose Children and
 * Element call each other down the tree, carrying the matrix that leads from the current element
 * into the part being filled. Shapes are baked into that part's mesh, while named parts become
 * child pivots with a transform of their own. Upload has to run before AddModel has anything to
 * draw, since AddModel skips parts without a GPU mesh.
 */
#include "platform/render/model.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <pugixml.hpp>

#include "platform/render/renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/xml_reader.h"

namespace kestrune::render {
namespace {

// Bounds the recursion between Children and Element. Children of the root start at depth 0, so an
// element at depth 32 is still read and one at 33 is refused.
constexpr int kMaxDepth = 32;
constexpr int kMaxRepeat = 256;
constexpr size_t kMaxTriangles = 200000;

// Takes six or eight hex digits after '#' and writes rgba only on success. Red lands in the lowest
// byte and alpha in the highest, and six digits mean opaque: "#2B3A66" gives r=0x2B, g=0x3A,
// b=0x66, a=255, packed as 0xFF663A2B.
bool ParseHex(const std::string& s, uint32_t& rgba) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Checked before stoul, which would throw on a bad first character and quietly stop at a later
  // one.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  uint32_t r, g, b, a = 255;
  if (s.size() == 7) {
    r = v >> 16 & 255, g = v >> 8 & 255, b = v & 255;
  } else {
    r = v >> 24 & 255, g = v >> 16 & 255, b = v >> 8 & 255, a = v & 255;
  }
  rgba = r | g << 8 | b << 16 | a << 24;
  return true;
}

glm::quat EulerDegrees(glm::vec3 d) {
  // Applied z first, then x, then y.
  glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Fills the part tree of one model. It keeps references to the reader and the palette, so both
// must outlive it.
class ModelBuilder {
 public:
  ModelBuilder(Reader& reader, const Palette& palette) : r_(reader), palette_(palette) {}

  // `to_target` maps the space of `parent` into that of `target`; `index` holds the counters of
  // the enclosing repeats, outermost first.
  bool Children(const pugi::xml_node& parent, ModelPart& target, const glm::mat4& to_target, int depth,
                const std::vector<int>& index) {
    bool ok = true;
    for (pugi::xml_node n : parent.children()) {
      if (n.type() != pugi::node_element) continue;
      // Element stands left of && so that siblings after a bad one are still read and their errors
      // show up in the same run.
      ok = Element(n, target, to_target, depth, index) && ok;
    }
    return ok;
  }

 private:
  bool Transform(const pugi::xml_node& n, glm::vec3& pos, glm::quat& rot, glm::vec3& scale) {
    float p[3] = {0, 0, 0}, e[3] = {0, 0, 0}, s[3] = {1, 1, 1};
    bool ok = r_.Floats(n, "pos", p, 3, false) && r_.Floats(n, "rot", e, 3, false);
    if (n.attribute("scale")) {
      std::string v = n.attribute("scale").value();
      // A value without a space or tab is one factor for all three axes: "2" becomes 2, 2, 2,
      // while "2 1 2" is read as three numbers.
      bool one = v.find_first_of(" \t") == std::string::npos;
      ok = ok && r_.Floats(n, "scale", s, one ? 1 : 3, false);
      if (one) s[1] = s[2] = s[0];
      // A zero factor makes the matrix singular, and Adopt could not split it back into position,
      // rotation and scale. Negative factors pass.
      if (ok && (s[0] == 0 || s[1] == 0 || s[2] == 0)) ok = r_.Fail(n, "'scale' may not be 0");
    }
    pos = {p[0], p[1], p[2]};
    rot = EulerDegrees({e[0], e[1], e[2]});
    scale = {s[0], s[1], s[2]};
    return ok;
  }
  static glm::mat4 Matrix(glm::vec3 pos, glm::quat rot, glm::vec3 scale) {
    return glm::translate(glm::mat4(1), pos) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1), scale);
  }
  // Leaves the zero vector when there is no mirror, which Element and Place test for; otherwise a
  // unit vector at right angles to the mirror plane.
  bool Mirror(const pugi::xml_node& n, glm::vec3& axis) {
    axis = glm::vec3(0);
    pugi::xml_attribute a = n.attribute("mirror");
    if (!a) return true;
    std::string v = a.value();
    if (v == "x")
      axis = {1, 0, 0};
    else if (v == "y")
      axis = {0, 1, 0};
    else if (v == "z")
      axis = {0, 0, 1};
    else
      return r_.Fail(n, fmt::format("'mirror' wants x, y or z, got \"{}\"", v));
    return true;
  }
  bool Paint(const pugi::xml_node& n, shapes::Paint& paint) {
    std::string c = n.attribute("color").value();
    if (c.empty()) return r_.Fail(n, fmt::format("<{}> needs 'color'", n.name()));
    if (c[0] == '#') {
      if (!ParseHex(c, paint.rgba))
        return r_.Fail(n, fmt::format("colour \"{}\" is not #RRGGBB or #RRGGBBAA", c));
    } else {
      auto it = palette_.find(c);
      if (it == palette_.end()) return r_.Fail(n, fmt::format("no colour named \"{}\" in the palette", c));
      paint.rgba = it->second;
    }
    paint.glow = 0;
    if (!r_.Floats(n, "glow", &paint.glow, 1, false)) return false;
    if (paint.glow < 0) return r_.Fail(n, "'glow' may not be negative");
    return true;
  }

  // Reads the attributes before calling into shapes, so bad values add no geometry to `m`. Most
  // reads are written as `read && ok`, which keeps going after a failure and reports several
  // mistakes at once.
  bool Shape(const pugi::xml_node& n, const std::string& kind, MeshData& m) {
    // The keys must match kShapes in Element: at() below throws for a kind that is not listed
    // here.
    static const std::map<std::string, std::vector<std::string>> kOwn = {
        {"box", {"size"}},
        {"wedge", {"size"}},
        {"prism", {"sides", "radius", "top", "height"}},
        {"cylinder", {"sides", "radius", "top", "height"}},
        {"cone", {"sides", "radius", "height"}},
        {"sphere", {"radius", "rings", "segments"}},
        {"torus", {"radius", "tube", "segments", "sides"}},
        {"capsule", {"radius", "height", "sides"}},
        {"extrude", {"points", "height"}},
    };
    const std::vector<std::string>& own = kOwn.at(kind);
    bool ok = true;
    for (auto a : n.attributes()) {
      std::string name = a.name();
      bool common = name == "pos" || name == "rot" || name == "scale" || name == "mirror" ||
                    name == "color" || name == "glow";
      if (!common && std::find(own.begin(), own.end(), name) == own.end())
        ok = r_.Fail(n, fmt::format("unknown attribute '{}' on <{}>", name, kind));
    }
    // Stops before any value is read, so a misspelt 'size' is reported as unknown without also
    // being reported as missing.
    if (!ok) return false;
    shapes::Paint p;
    ok = Paint(n, p);
    float v[3] = {1, 1, 1};
    float radius = 1, height = 1, top = 0, tube = 1;
    int sides = 8, rings = 4, segments = 8;
    if (kind == "box" || kind == "wedge") {
      ok = r_.Floats(n, "size", v, 3, true) && ok;
      if (ok && (v[0] <= 0 || v[1] <= 0 || v[2] <= 0))
        ok = r_.Fail(n, "'size' must be above 0 on every axis");
      if (!ok) return false;
      if (kind == "box")
        shapes::Box(m, {v[0], v[1], v[2]}, p);
      else
        shapes::Wedge(m, {v[0], v[1], v[2]}, p);
    } else if (kind == "prism" || kind == "cylinder" || kind == "cone") {
      ok = r_.Count(n, "sides", sides, 3, 64, kind == "cylinder" ? 16 : kind == "cone" ? 8 : 6) && ok;
      ok = r_.Positive(n, "radius", radius, true, 1) && ok;
      ok = r_.Positive(n, "height", height, true, 1) && ok;
      // All three kinds are built by Prism. Without 'top' a prism or cylinder keeps its radius to
      // the upper end, while 0 brings a cone to a point.
      top = kind == "cone" ? 0 : radius;
      if (kind != "cone" && n.attribute("top")) {
        ok = r_.Floats(n, "top", &top, 1, false) && ok;
        if (top < 0) ok = r_.Fail(n, "'top' may not be negative");
      } else if (kind == "cone" && n.attribute("top")) {
        ok = r_.Fail(n, "a cone has no 'top'; use a prism with a top radius");
      }
      if (!ok) return false;
      shapes::Prism(m, sides, radius, top, height, p);
    } else if (kind == "sphere") {
      ok = r_.Positive(n, "radius", radius, true, 1) && ok;
      ok = r_.Count(n, "rings", rings, 2, 32, 4) && ok;
      ok = r_.Count(n, "segments", segments, 3, 64, 8) && ok;
      if (!ok) return false;
      shapes::Sphere(m, radius, rings, segments, p);
    } else if (kind == "torus") {
      ok = r_.Positive(n, "radius", radius, true, 1) && ok;
      ok = r_.Positive(n, "tube", tube, true, 1) && ok;
      ok = r_.Count(n, "segments", segments, 3, 64, 12) && ok;
      ok = r_.Count(n, "sides", sides, 3, 32, 6) && ok;
      if (!ok) return false;
      shapes::Torus(m, radius, tube, segments, sides, p);
    } else if (kind == "capsule") {
      ok = r_.Positive(n, "radius", radius, true, 1) && ok;
      ok = r_.Positive(n, "height", height, true, 1) && ok;
      ok = r_.Count(n, "sides", sides, 4, 64, 8) && ok;
      if (!ok) return false;
      shapes::Capsule(m, radius, height, sides, p);
    } else {  // extrude
      ok = r_.Positive(n, "height", height, true, 1) && ok;
      std::vector<glm::vec2> pts;
      std::istringstream in(n.attribute("points").value());
      std::string pair;
      while (in >> pair) {
        float x, z;
        char comma, rest;
        std::istringstream ps(pair);
        // `rest` catches trailing text: "1,2" leaves nothing and passes, "1,2,3" leaves a comma
        // and fails. "1, 2" fails as well, because splitting on whitespace hands over "1," alone.
        if (!(ps >> x >> comma >> z) || comma != ',' || (ps >> rest))
          return r_.Fail(n, fmt::format("'points' wants \"x,z x,z …\", got \"{}\"", pair));
        pts.push_back({x, z});
      }
      // A missing 'points' reads as empty text and is refused here too.
      if (pts.size() < 3) return r_.Fail(n, "<extrude> needs 'points' with at least three \"x,z\" pairs");
      if (!ok) return false;
      if (!shapes::Extrude(m, pts, height, p)) return r_.Fail(n, "the outline crosses itself or has no area");
    }
    return true;
  }

  // Bakes the shape into the target's mesh, and a second time reflected when `mirror` is set,
  // which doubles its triangles.
  void Place(const MeshData& shape, ModelPart& target, const glm::mat4& m, const glm::vec3& mirror) {
    target.mesh.Append(shape, m);
    // For x the factors are (-1, 1, 1). They multiply from the left, so the reflection comes after
    // placement and runs across the target's own origin: with `m` moving a box to x = 3, the twin
    // sits at x = -3.
    if (mirror != glm::vec3(0))
      target.mesh.Append(shape, glm::scale(glm::mat4(1), glm::vec3(1) - 2.f * mirror) * m);
  }

  bool Element(const pugi::xml_node& n, ModelPart& target, const glm::mat4& to_target, int depth,
               const std::vector<int>& index) {
    if (depth > kMaxDepth) return r_.Fail(n, "parts nest too deep");
    std::string kind = n.name();
    glm::vec3 pos, scale, mirror;
    glm::quat rot;
    if (!Transform(n, pos, rot, scale) || !Mirror(n, mirror)) return false;
    glm::mat4 local = Matrix(pos, rot, scale);

    if (kind == "part") {
      if (!r_.Check(n, {"name", "pos", "rot", "scale", "mirror"})) return false;
      std::string name = n.attribute("name").value();
      if (name.empty()) {
        // A group: its shapes join the part it sits in.
        ModelPart group;
        // The group is built from the identity in a part of its own, so it can be placed and
        // mirrored as one mesh, and a failure inside leaves the target untouched. `index` passes
        // unchanged, as a group is not a repeat level.
        if (!Children(n, group, glm::mat4(1), depth + 1, index)) return false;
        // Place reflects mesh geometry alone, so a named pivot inside would get no mirrored twin.
        if (!group.children.empty() && mirror != glm::vec3(0))
          return r_.Fail(n, "a mirrored group may not hold named parts");
        Place(group.mesh, target, to_target * local, mirror);
        // Named parts inside the group hang directly under the target, so the group's transform
        // has to be folded into theirs.
        for (ModelPart& c : group.children) Adopt(std::move(c), target, to_target * local);
        return true;
      }
      if (mirror != glm::vec3(0)) return r_.Fail(n, "a named part cannot be mirrored; mirror its shapes");
      // {i} is the innermost repeat's count, {j} the one around it.
      for (auto [key, level] : {std::pair{"{i}", 1}, std::pair{"{j}", 2}}) {
        size_t at = name.find(key);
        if (at == std::string::npos) continue;
        if (index.size() < static_cast<size_t>(level))
          return r_.Fail(
              n, fmt::format("'{}' in a name needs {} repeat{} around it", key, level, level > 1 ? "s" : ""));
        // With index {2, 5}, "{i}" takes the last entry, 5, and "{j}" the one before it, 2. The
        // first occurrence of each key is replaced.
        name.replace(at, 3, std::to_string(index[index.size() - static_cast<size_t>(level)]));
      }
      ModelPart part;
      part.name = name;
      // Starting from the identity keeps the part's mesh in its own space. The placement goes into
      // the part's transform instead, so the pivot can still be turned after loading.
      if (!Children(n, part, glm::mat4(1), depth + 1, index)) return false;
      Adopt(std::move(part), target, to_target * local);
      return true;
    }
    if (kind == "repeat") {
      if (!r_.Check(n, {"count", "from", "pos", "rot", "scale"})) return false;
      int count = 1, from = 0;
      if (!r_.Count(n, "count", count, 1, kMaxRepeat, 1) || !r_.Count(n, "from", from, 0, 1000, 0))
        return false;
      if (!n.attribute("count")) return r_.Fail(n, "<repeat> needs 'count'");
      glm::mat4 step(1);
      std::vector<int> inner = index;
      inner.push_back(0);
      // The first copy stays unmoved and `step` then grows by `local`: pos "2 0 0" with count 3
      // gives offsets 0, 2 and 4. Rotation and scale build up too, so rot "0 90 0" with count 4
      // makes a ring of quarter turns. With from 1, those four copies are numbered 1 to 4.
      for (int i = 0; i < count; ++i) {
        inner.back() = from + i;
        // Ends at the first bad copy, as later ones would repeat the same mistake.
        if (!Children(n, target, to_target * step, depth + 1, inner)) return false;
        step = step * local;
      }
      return true;
    }
    static const std::set<std::string> kShapes = {"box",    "wedge", "prism",   "cylinder", "cone",
                                                  "sphere", "torus", "capsule", "extrude"};
    if (!kShapes.count(kind))
      return r_.Fail(n, fmt::format("unknown element <{}>; expected part, repeat or a shape "
                                    "(box, wedge, prism, cylinder, cone, sphere, torus, capsule, extrude)",
                                    kind));
    // Built apart from the target, so a shape that fails adds nothing to it.
    MeshData shape;
    if (!Shape(n, kind, shape)) return false;
    Place(shape, target, to_target * local, mirror);
    if (target.mesh.triangles() > kMaxTriangles) return r_.Fail(n, "the model has too many triangles");
    return true;
  }

  // A named part under `target`, moved by the transform of the groups between them.
  static void Adopt(ModelPart part, ModelPart& target, const glm::mat4& m) {
    glm::vec3 skew;
    glm::vec4 perspective;
    // ModelPart stores only position, rotation and scale, so the combined matrix is split back
    // into these. Skew and perspective are not kept: a rotated part below an unevenly scaled group
    // loses its shear. The part's own children are relative to it and need no change.
    glm::decompose(m * part.LocalMatrix(), part.scale, part.rotation, part.position, skew, perspective);
    target.children.push_back(std::move(part));
  }

  Reader& r_;
  const Palette& palette_;
};

}  // namespace

// Scales, rotates, then translates, as ModelBuilder::Matrix does. The order must stay in step with
// Adopt, which splits a product of such matrices into the same three fields.
glm::mat4 ModelPart::LocalMatrix() const {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

// Parsing does not reject duplicate names; the first match wins. The pointer leads into this tree,
// so changing its children can invalidate it.
const ModelPart* ModelPart::Find(const std::string& part_name) const {
  if (name == part_name) return this;
  for (const ModelPart& c : children)
    if (const ModelPart* p = c.Find(part_name)) return p;
  return nullptr;
}

size_t ModelPart::Triangles() const {
  size_t n = mesh.triangles();
  for (const ModelPart& c : children) n += c.Triangles();
  return n;
}

std::string ContentError::Text() const { return fmt::format("{}:{}: {}", file.string(), line, what); }

// Colours gather in `found` and are merged at the end, so one bad entry keeps the whole file out.
// A name already in `palette` keeps its old value, because insert does not overwrite.
bool ParsePalette(const std::filesystem::path& file, Palette& palette, std::vector<ContentError>& errors) {
  Reader r(file, errors);
  pugi::xml_document doc;
  if (!r.Load(doc)) return false;
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "palette") return r.Fail(root, "expected <palette>");
  Palette found;
  bool ok = true;
  for (pugi::xml_node c : root.children()) {
    if (c.type() != pugi::node_element) continue;
    if (std::string(c.name()) != "color") {
      ok = r.Fail(c, fmt::format("unknown element <{}> in <palette>; expected <color>", c.name()));
      continue;
    }
    if (!r.Check(c, {"name", "value"})) {
      ok = false;
      continue;
    }
    std::string name = c.attribute("name").value();
    uint32_t rgba = 0;
    if (name.empty())
      ok = r.Fail(c, "<color> needs 'name'");
    else if (!ParseHex(c.attribute("value").value(), rgba))
      ok = r.Fail(c, fmt::format("colour \"{}\" is not #RRGGBB or #RRGGBBAA", c.attribute("value").value()));
    else if (!found.emplace(name, rgba).second)
      ok = r.Fail(c, fmt::format("colour \"{}\" is named twice", name));
  }
  if (ok) palette.insert(found.begin(), found.end());
  return ok;
}

bool ParseModel(const std::filesystem::path& file, const Palette& palette, Model& out,
                std::vector<ContentError>& errors) {
  Reader r(file, errors);
  pugi::xml_document doc;
  if (!r.Load(doc)) return false;
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "model") return r.Fail(root, "expected <model>");
  if (!r.Check(root, {"name"})) return false;
  Model m;
  m.name = root.attribute("name").value();
  if (m.name.empty()) return r.Fail(root, "<model> needs 'name'");
  size_t before = r.error_count();
  ModelBuilder b(r, palette);
  // The error count is compared as well, so an error recorded without a false result still rejects
  // the model.
  if (!b.Children(root, m.root, glm::mat4(1), 0, {}) || r.error_count() != before) return false;
  if (m.root.Triangles() == 0) return r.Fail(root, "the model has no shapes");
  // Assigned last, so `out` keeps its former content on failure.
  out = std::move(m);
  return true;
}

// True means this call added no errors. Models that parsed stay in the library even when others
// failed.
bool ModelLibrary::LoadFolder(const std::filesystem::path& folder, std::vector<ContentError>& errors) {
  size_t before = errors.size();
  Palette palette;
  std::filesystem::path palette_file = folder / "palette.xml";
  // A folder may do without a palette. One that fails to parse leaves `palette` empty, so models
  // using its names then report errors of their own.
  if (std::filesystem::exists(palette_file)) ParsePalette(palette_file, palette, errors);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".xml" && e.path().filename() != "palette.xml") files.push_back(e.path());
  if (ec) errors.push_back({folder, 0, "cannot be read: " + ec.message()});
  // Directory order is unspecified. Sorting makes it repeatable which of two files with the same
  // model name is kept: the first by path.
  std::sort(files.begin(), files.end());
  // Covers this call alone. A model of the same name from an earlier call is replaced, and its new
  // parts have no GPU mesh until Upload runs again.
  std::map<std::string, std::filesystem::path> seen;
  for (auto& f : files) {
    Model m;
    if (!ParseModel(f, palette, m, errors)) continue;
    if (auto [it, fresh] = seen.emplace(m.name, f); !fresh) {
      errors.push_back(
          {f, 1, fmt::format("model \"{}\" is also in {}", m.name, it->second.filename().string())});
      continue;
    }
    models_[m.name] = std::move(m);
  }
  return errors.size() == before;
}

void AddModel(Frame3D& frame, const Model& model, const glm::mat4& world, const Instance& style,
              Material material, const std::map<std::string, glm::quat>* turns) {
  std::function<void(const ModelPart&, const glm::mat4&)> add = [&](const ModelPart& p,
                                                                    const glm::mat4& parent) {
    glm::mat4 local = p.LocalMatrix();
    // The extra turn multiplies from the right, so the part turns about its own origin before its
    // resting transform applies. Names in `turns` that match no part are ignored.
    if (turns && !p.name.empty())
      if (auto it = turns->find(p.name); it != turns->end()) local = local * glm::mat4_cast(it->second);
    glm::mat4 m = parent * local;
    // A part without a mesh, such as a bare marker, draws nothing but still passes its matrix on
    // to its children.
    if (p.gpu) {
      Instance i = style;
      i.model = m;
      frame.Add(p.gpu, i, material);
    }
    for (const ModelPart& c : p.children) add(c, m);
  };
  add(model.root, world);
}

void ModelLibrary::Upload(Renderer& renderer) {
  std::function<void(ModelPart&)> up = [&](ModelPart& p) {
    // A `gpu` of 0 means not uploaded, so a second call after loading more models sends just the
    // new meshes.
    if (p.mesh.triangles() && !p.gpu) p.gpu = renderer.AddMesh(p.mesh);
    for (ModelPart& c : p.children) up(c);
  };
  for (auto& [name, m] : models_) up(m.root);
}

// The reference leads into models_, so a caller holding it also sees the mesh ids that a later
// Upload fills in.
const Model& ModelLibrary::Get(const std::string& name) const {
  auto it = models_.find(name);
  if (it == models_.end()) throw std::out_of_range("no model named \"" + name + "\"");
  return it->second;
}

}  // namespace kestrune::render
