/*
 * Turns template XML into node trees in two stages. Template::Parse reads a file with all its
 * includes and style files, applies the changes made at each include, and keeps a plain tree of
 * TemplateNodes with their attributes. Template::Instantiate walks that tree, creates the nodes
 * and hands each component element to its registered factory. Errors in the content are thrown as
 * TemplateError through Attributes::Fail or directly, mostly with file and line. Node attributes
 * are checked while parsing, but component names and values are first looked at when a tree is
 * built.
 */
#include "platform/scene/template.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/assets/store.h"
#include "platform/scene/node.h"

namespace kestrune::scene {
namespace {

std::unordered_map<std::string, ComponentFactory>& Registry() {
  // Built on first use, so components may be registered before this file's own statics would be
  // ready.
  static std::unordered_map<std::string, ComponentFactory> registry;
  return registry;
}

std::vector<float> Numbers(const Attributes& a, std::string_view name, std::string_view text,
                           std::string_view expected = "numbers") {
  std::vector<float> out;
  std::string s(text);
  // Commas count as spaces, so "1, 2 3" gives three numbers. Each word must be a number to its
  // last character: "2px" fails. Empty text gives an empty list, and callers check the count.
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  std::string word;
  while (in >> word) {
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size())
      a.Fail(fmt::format("expected {} for '{}', got '{}'", expected, name, text));
    out.push_back(v);
  }
  return out;
}

template <int N>
glm::vec<N, float> Vector(const Attributes& a, std::string_view name, glm::vec<N, float> fallback) {
  // The fallback is for a missing attribute; one that is present but empty fails with zero
  // numbers.
  if (!a.Has(name)) return fallback;
  std::string text = a.String(name);
  auto v = Numbers(a, name, text);
  if (v.size() != N) a.Fail(fmt::format("expected {} numbers for '{}', got '{}'", N, name, text));
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) out[i] = v[i];
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int LayerOf(const Attributes& a) {
  std::string text = a.String("layer");
  // A name is tried first, in exact case: "Enemy" gives 8 from the table, and "8" gives the same
  // through the number path. FromName leaves -1 for text it does not know, which the checks below
  // refuse if no digits are read.
  int l = layers::FromName(text);
  if (l >= 0) return l;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), l);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || l < 0 || l > 31)
    a.Fail(fmt::format("expected a layer name or 0..31, got '{}'", text));
  return l;
}

}  // namespace

// --- attributes ---

std::string Attributes::String(std::string_view name, std::string_view fallback) const {
  auto it = values_.find(std::string(name));
  return it == values_.end() ? std::string(fallback) : it->second;
}

float Attributes::Float(std::string_view name, float fallback) const {
  if (!Has(name)) return fallback;
  std::string text = String(name);
  auto v = Numbers(*this, name, text, "a number");
  // Text such as "1 2" parses as numbers but is still refused here.
  if (v.size() != 1) Fail(fmt::format("expected a number for '{}', got '{}'", name, text));
  return v[0];
}

int Attributes::Int(std::string_view name, int fallback) const {
  if (!Has(name)) return fallback;
  std::string text = String(name);
  int v = 0;
  // Reads digits with an optional minus; "1.5" stops at the point and "+1" at the plus, so both
  // fail, as does a value too large for int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    Fail(fmt::format("expected a whole number for '{}', got '{}'", name, text));
  return v;
}

bool Attributes::Bool(std::string_view name, bool fallback) const {
  if (!Has(name)) return fallback;
  std::string text = String(name);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Fail(fmt::format("expected true or false for '{}', got '{}'", name, text));
}

glm::vec2 Attributes::Vec2(std::string_view name, glm::vec2 fallback) const {
  return Vector<2>(*this, name, fallback);
}
glm::vec3 Attributes::Vec3(std::string_view name, glm::vec3 fallback) const {
  return Vector<3>(*this, name, fallback);
}
glm::vec4 Attributes::Vec4(std::string_view name, glm::vec4 fallback) const {
  return Vector<4>(*this, name, fallback);
}

glm::vec4 Attributes::Color(std::string_view name, glm::vec4 fallback) const {
  if (!Has(name)) return fallback;
  std::string text = String(name);
  static const std::pair<const char*, glm::vec4> kNamed[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}}};
  for (auto& [n, c] : kNamed)
    if (text == n) return c;
  if (text.size() == 7 || text.size() == 9) {
    if (text[0] == '#') {
      // Alpha starts at 1 and is replaced just by the nine-character form. "#FF8000" gives
      // 255/255, 128/255 and 0/255, so about (1, 0.5, 0, 1).
      glm::vec4 c{1};
      bool ok = true;
      // Both accepted lengths are odd, so after the '#' the digits pair up and i + 1 stays inside
      // the text.
      for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        // With a bad digit this value is meaningless, but ok is false by then and the colour is
        // dropped.
        c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.f;
      }
      if (ok) return c;
    }
  }
  Fail(fmt::format("expected a colour (#RRGGBB, #RRGGBBAA or a name) for '{}', got '{}'", name, text));
}

void Attributes::Fail(std::string_view what) const {
  // Throws in every case, so functions may end with a Fail call instead of a return. The place is
  // that of the element the attributes came from.
  throw TemplateError(fmt::format("{}:{}: {}", file_, line_, what));
}

// --- registry ---

void RegisterComponent(const std::string& element, ComponentFactory factory) {
  // Registering an element again replaces its factory.
  Registry()[element] = std::move(factory);
}

const ComponentFactory* FindComponent(const std::string& element) {
  auto& r = Registry();
  auto it = r.find(element);
  // Null for an unknown element. The pointer stays valid while others are registered, since an
  // unordered_map does not move its entries when it grows.
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentElementNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Registry()) names.push_back(name);
  // The map has no useful order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string TemplateFile(std::string_view path) {
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  // A dot counts as an extension only after the last slash: "ui/Bar.txt" becomes "ui/Bar.xml",
  // while "v1.2/Bar" keeps its folder and becomes "v1.2/Bar.xml".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    path = path.substr(0, dot);
  return std::string(path) + ".xml";
}

// --- parsing ---

namespace {

using Styles = std::unordered_map<std::string, Attributes>;

// Reads one template and, by recursion, everything it includes. Each include yields a tree of its
// own, so changes made to it do not show in another include of the same file. After an error open_
// still lists the files that were being read, so Template::Parse makes a new Parser for each call.
class Parser {
 public:
  explicit Parser(const TemplateReader& read) : read_(read) {}

  TemplateNode ParseTemplate(const std::string& file, std::string_view xml) {
    // open_ holds the files on the current include path. If A includes B and B includes A, the
    // second insert of A fails. A file used twice side by side is fine, as it is erased when its
    // parsing ends.
    if (!open_.insert(file).second) throw TemplateError(fmt::format("{}: includes itself", file));
    Document doc(file, xml);
    auto top = doc.doc.document_element();
    if (std::string_view(top.name()) != "template")
      throw TemplateError(
          fmt::format("{}:{}: expected <template>, got <{}>", file, doc.Line(top), top.name()));
    // Styles belong to one file: an included template starts with none and does not see those of
    // its includer.
    Styles styles;
    pugi::xml_node root;
    for (auto el : top.children()) {
      if (el.type() != pugi::node_element) continue;
      std::string_view tag = el.name();
      if (tag == "styles")
        LoadStyles(doc, el, styles);
      else if (tag == "style")
        AddStyle(doc, el, styles);
      else if (tag == "node" || tag == "include") {
        if (root)
          throw TemplateError(
              fmt::format("{}:{}: expected one root <node> or <include> in <template>", file, doc.Line(el)));
        // Just remembered here and parsed after the loop, so styles written below the root element
        // still apply to it.
        root = el;
      } else {
        throw TemplateError(fmt::format("{}:{}: expected <styles>, <style>, <node> or <include>, got <{}>",
                                        file, doc.Line(el), tag));
      }
    }
    if (!root)
      throw TemplateError(
          fmt::format("{}:{}: expected a root <node> or <include> in <template>", file, doc.Line(top)));
    TemplateNode out = std::string_view(root.name()) == "include" ? ParseInclude(doc, root, styles)
                                                                  : ParseNode(doc, root, styles);
    open_.erase(file);
    return out;
  }

 private:
  struct Document {
    std::string file;
    std::string text;
    pugi::xml_document doc;
    Document(const std::string& f, std::string_view xml) : file(f), text(xml) {
      // The buffer is copied by pugixml, and text keeps the original characters for counting
      // lines.
      auto result = doc.load_buffer(text.data(), text.size());
      if (!result)
        throw TemplateError(fmt::format("{}:{}: {}", file, LineAt(result.offset), result.description()));
    }
    int LineAt(ptrdiff_t offset) const {
      int line = 1;
      for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == '\n') ++line;
      return line;
    }
    int Line(const pugi::xml_node& n) const { return LineAt(n.offset_debug()); }
    Attributes Attrs(const pugi::xml_node& n) const {
      Attributes a(file, Line(n));
      for (auto at : n.attributes()) a.Set(at.name(), at.value());
      return a;
    }
  };

  std::string Read(const Document& doc, const pugi::xml_node& el, const std::string& src) {
    if (src.empty())
      throw TemplateError(fmt::format("{}:{}: expected a src attribute", doc.file, doc.Line(el)));
    try {
      return read_(TemplateFile(src));
    } catch (const TemplateError&) {
      // Already a template error with its own message, so it passes unchanged; other exceptions
      // gain the file and line of the element that asked for the source.
      throw;
    } catch (const std::exception& e) {
      throw TemplateError(fmt::format("{}:{}: cannot read '{}': {}", doc.file, doc.Line(el), src, e.what()));
    }
  }

  void LoadStyles(const Document& doc, const pugi::xml_node& el, Styles& styles) {
    std::string file = TemplateFile(el.attribute("src").value());
    std::string text = Read(doc, el, el.attribute("src").value());
    // Style files share the set with templates, so style files that load each other in a circle
    // are caught too.
    if (!open_.insert(file).second) throw TemplateError(fmt::format("{}: includes itself", file));
    Document sub(file, text);
    auto top = sub.doc.document_element();
    if (std::string_view(top.name()) != "styles")
      throw TemplateError(fmt::format("{}:{}: expected <styles>, got <{}>", file, sub.Line(top), top.name()));
    for (auto s : top.children()) {
      if (s.type() != pugi::node_element) continue;
      std::string_view tag = s.name();
      if (tag == "style")
        AddStyle(sub, s, styles);
      else if (tag == "styles")
        LoadStyles(sub, s, styles);
      else
        throw TemplateError(
            fmt::format("{}:{}: expected <style> or <styles>, got <{}>", file, sub.Line(s), tag));
    }
    open_.erase(file);
  }

  void AddStyle(const Document& doc, const pugi::xml_node& el, Styles& styles) {
    std::string name = el.attribute("name").value();
    if (name.empty())
      throw TemplateError(fmt::format("{}:{}: expected a style name", doc.file, doc.Line(el)));
    Attributes own = doc.Attrs(el);
    // A style may build on others through its own style attribute. They are merged now, so it can
    // use just the ones defined above it, and redefining one of those later does not change it.
    // Merging before the insert also lets a style extend an earlier one of its own name.
    Attributes merged = Styled(own, styles);
    styles.insert_or_assign(name, [&] {
      Attributes a(doc.file, doc.Line(el));
      for (auto& [k, v] : merged.all())
        if (k != "name") a.Set(k, v);
      return a;
    }());
  }

  // The attributes of the styles an element names, then its own.
  static Attributes Styled(const Attributes& own, const Styles& styles) {
    Attributes out(own.file(), own.line());
    std::istringstream names(own.String("style"));
    std::string name;
    // Names are taken from left to right: with style="big red", values from red go over those from
    // big, and the element's own go over both.
    while (names >> name) {
      auto it = styles.find(name);
      if (it == styles.end()) own.Fail(fmt::format("no style named '{}'", name));
      for (auto& [k, v] : it->second.all()) out.Set(k, v);
    }
    for (auto& [k, v] : own.all())
      if (k != "style") out.Set(k, v);
    return out;
  }

  static void CheckNodeAttributes(const Attributes& a, std::initializer_list<std::string_view> extra) {
    static constexpr std::string_view kKnown[] = {"name",     "layer",    "tag",  "active",
                                                  "position", "rotation", "scale"};
    // The extra names are those valid at one place, such as src on an include. The style attribute
    // is not accepted here, because styles apply to component elements and not to nodes.
    for (auto& [k, v] : a.all()) {
      bool ok = std::find(std::begin(kKnown), std::end(kKnown), k) != std::end(kKnown) ||
                std::find(extra.begin(), extra.end(), k) != extra.end();
      if (!ok) a.Fail(fmt::format("unknown node attribute '{}'", k));
    }
    // Read them once so that bad values stop the pack, not the game.
    if (a.Has("layer")) LayerOf(a);
    a.Bool("active");
    a.Vec3("position");
    a.Vec3("rotation");
    // One number is a uniform scale; with any other count Vec3 insists on three.
    if (a.Has("scale") && Numbers(a, "scale", a.String("scale")).size() != 1) a.Vec3("scale");
  }

  TemplateNode ParseNode(const Document& doc, const pugi::xml_node& el, const Styles& styles) {
    TemplateNode out;
    out.attributes = doc.Attrs(el);
    CheckNodeAttributes(out.attributes, {"before"});
    ParseBody(doc, el, styles, out);
    return out;
  }

  void ParseBody(const Document& doc, const pugi::xml_node& el, const Styles& styles, TemplateNode& out,
                 bool in_include = false) {
    for (auto ch : el.children()) {
      if (ch.type() != pugi::node_element) continue;
      std::string_view tag = ch.name();
      if (tag == "node" || tag == "include") {
        // A plain node starts again with in_include false, so <part> and <remove> are refused
        // inside it even when the node itself is added to an include.
        AddChild(doc, ch, out, tag == "node" ? ParseNode(doc, ch, styles) : ParseInclude(doc, ch, styles),
                 in_include);
      } else if (tag == "part" || tag == "remove") {
        if (!in_include)
          throw TemplateError(
              fmt::format("{}:{}: <{}> belongs inside <include>", doc.file, doc.Line(ch), tag));
        Part(doc, ch, styles, out, tag == "remove");
      } else if (tag == "style" || tag == "styles" || tag == "template") {
        throw TemplateError(
            fmt::format("{}:{}: <{}> belongs at the top of <template>", doc.file, doc.Line(ch), tag));
      } else {
        // Any other tag is taken as a component without asking the registry, so a misspelt element
        // passes here and fails in Build.
        out.components.emplace_back(std::string(tag), Styled(doc.Attrs(ch), styles));
      }
    }
  }

  // A node added to an included tree goes after its parts, or before the one its before= names,
  // so that it is drawn under the parts that follow.
  static void AddChild(const Document& doc, const pugi::xml_node& el, TemplateNode& out, TemplateNode child,
                       bool in_include) {
    auto at = out.children.end();
    if (std::string before = el.attribute("before").value(); !before.empty()) {
      if (!in_include)
        throw TemplateError(fmt::format("{}:{}: before= belongs on a node added inside <include> or <part>",
                                        doc.file, doc.Line(el)));
      // Looks at direct children only, and one without a name goes by "Node". With children Bar
      // and Text, before="Text" gives Bar, the new node, Text.
      at = std::find_if(out.children.begin(), out.children.end(),
                        [&](const TemplateNode& c) { return c.attributes.String("name", "Node") == before; });
      if (at == out.children.end())
        throw TemplateError(
            fmt::format("{}:{}: expected a part '{}' to go before", doc.file, doc.Line(el), before));
    }
    // The insert may move the siblings in memory, so no pointer into this list may be kept across
    // it.
    out.children.insert(at, std::move(child));
  }

  TemplateNode ParseInclude(const Document& doc, const pugi::xml_node& el, const Styles& styles) {
    std::string src = el.attribute("src").value();
    std::string text = Read(doc, el, src);
    // The included file is finished first, including its own includes. The attributes here then go
    // over its root and the body is applied in document order, so the outermost include has the
    // last word and a later part sees what earlier ones changed.
    TemplateNode included = ParseTemplate(TemplateFile(src), text);
    Attributes over = doc.Attrs(el);
    CheckNodeAttributes(over, {"src", "before"});
    for (auto& [k, v] : over.all())
      if (k != "src" && k != "before") included.attributes.Set(k, v);
    // The added elements use the styles of the including file.
    ParseBody(doc, el, styles, included, true);
    return included;
  }

  // <part path="Bar/Text" .../> changes a node inside an included tree: its attributes replace
  // the node's, its elements are added to it; <remove path=""/> takes the node out.
  void Part(const Document& doc, const pugi::xml_node& el, const Styles& styles, TemplateNode& root,
            bool remove) {
    Attributes over = doc.Attrs(el);
    std::string path = over.String("path");
    // A path that is not empty takes at least one step below, so parent is set by the time a
    // removal needs it.
    if (path.empty()) over.Fail("expected a path attribute");
    TemplateNode* parent = nullptr;
    TemplateNode* node = &root;
    std::istringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
      // Each step goes to the first child with that name: "Bar/Text" finds Bar under the root,
      // then Text under Bar. The root itself cannot be reached this way; its attributes are
      // changed on the include element.
      auto it = std::find_if(node->children.begin(), node->children.end(), [&](const TemplateNode& c) {
        return c.attributes.String("name", "Node") == name;
      });
      if (it == node->children.end())
        over.Fail(fmt::format("expected a part '{}' in the included tree", path));
      parent = node;
      node = &*it;
    }
    if (remove) {
      if (el.first_child()) over.Fail("expected an empty <remove>");
      // The pointer difference is the node's index: for the third child it is 2. The node pointer
      // is stale after the erase, hence the return.
      parent->children.erase(parent->children.begin() + (node - parent->children.data()));
      return;
    }
    CheckNodeAttributes(over, {"path"});
    for (auto& [k, v] : over.all())
      if (k != "path") node->attributes.Set(k, v);
    // Parts may hold further parts, whose paths start at this node.
    ParseBody(doc, el, styles, *node, true);
  }

  // A reference, so the reader must live as long as the parser.
  const TemplateReader& read_;
  std::set<std::string> open_;  // files being parsed, to catch include cycles
};

// Fills in a node, adds its components, then builds its children. A factory therefore sees the
// transform, layer and tag of its node but no children yet; hooks that need them rely on the
// DeferHooks in Instantiate.
void Build(const TemplateNode& t, Node& node) {
  const Attributes& a = t.attributes;
  if (a.Has("layer")) node.layer = LayerOf(a);
  node.tag = a.String("tag");
  node.position = a.Vec3("position");
  glm::vec3 e = glm::radians(a.Vec3("rotation"));
  // The angles are degrees, applied around z first, then x, then y. For example, "0 90 0" turns
  // the node's forward axis from +z to +x.
  node.rotation = glm::angleAxis(e.y, glm::vec3(0, 1, 0)) * glm::angleAxis(e.x, glm::vec3(1, 0, 0)) *
                  glm::angleAxis(e.z, glm::vec3(0, 0, 1));
  if (a.Has("scale")) {
    auto v = Numbers(a, "scale", a.String("scale"));
    node.scale = v.size() == 1 ? glm::vec3(v[0]) : a.Vec3("scale");
  }
  // An inactive node still gets its components, and their OnCreate runs; OnEnable waits until the
  // node becomes active.
  node.SetActive(a.Bool("active", true));
  for (auto& [element, attrs] : t.components) {
    const ComponentFactory* factory = FindComponent(element);
    if (!factory) attrs.Fail(fmt::format("no component is registered for <{}>", element));
    (*factory)(node, attrs);
  }
  // The child is attached before it is built, so its factories can already reach its parents.
  for (auto& ch : t.children) Build(ch, *node.NewChild(ch.attributes.String("name", "Node")));
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(const std::string& file, std::string_view xml,
                                                const TemplateReader& read) {
  auto t = std::make_shared<Template>();
  t->file_ = file;
  Parser parser(read);
  // All includes are read during this call, so Instantiate needs neither the reader nor the files.
  t->root_ = parser.ParseTemplate(file, xml);
  return t;
}

std::shared_ptr<Node> Template::Instantiate() const {
  // Declared before root for two reasons. On return the tree is complete when the hooks run,
  // though it has no parent or stage yet unless an outer DeferHooks delays them further. If Build
  // throws, the tree dies first, while the deferral is still open, and its components leave the
  // waiting list.
  DeferHooks defer;
  auto root = Node::Create(root_.attributes.String("name", "Node"));
  Build(root_, *root);
  return root;
}

}  // namespace kestrune::scene
