/*
 * Parses XML into a tree and prints it again from scratch, so spacing between nodes survives only
 * as single blank lines. Format loads the document with its whitespace kept and hands it to a
 * Writer. Children, Node and Element then call each other down the tree, one depth step a level,
 * appending whole lines to one string in document order.
 */
#include "xmlformat/xml_format.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace kestrune::xmlformat {

namespace {

// A literal newline or tab in an attribute would be read back as a space, so there both become
// character references. A carriage return becomes one in text too, since the parser turns a
// literal one into a newline.
std::string Escape(std::string_view s, bool attribute) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      case '\n':
        out += attribute ? "&#10;" : "\n";
        break;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool IsBlank(const pugi::xml_node& n) {
  return (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && Trim(n.value()).empty();
}

class Writer {
 public:
  std::string out;

  void Children(const pugi::xml_node& parent, int depth) {
    bool first = true;
    int newlines = 0;  // in the blank text before the next child
    for (auto n : parent.children()) {
      if (IsBlank(n)) {
        for (char c : std::string_view(n.value())) newlines += c == '\n';
        continue;
      }
      // Two newlines in the blank text mean one empty line in the source, and five still give one.
      // Nothing goes before the first child, and blank text after the last is dropped.
      if (!first && newlines >= 2) out += '\n';
      first = false;
      newlines = 0;
      Node(n, depth);
    }
  }

 private:
  void Node(const pugi::xml_node& n, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    switch (n.type()) {
      case pugi::node_comment:
        Comment(n.value(), indent);
        break;
      case pugi::node_element:
        Element(n, depth, indent);
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        out += indent + Escape(Trim(n.value()), false) + '\n';
        break;
      case pugi::node_declaration: {
        std::string line = indent + "<?" + n.name();
        for (auto a : n.attributes()) line += fmt::format(" {}=\"{}\"", a.name(), Escape(a.value(), true));
        out += line + "?>\n";
        break;
      }
      case pugi::node_pi:
        out += indent + "<?" + n.name() + " " + std::string(Trim(n.value())) + "?>\n";
        break;
      case pugi::node_doctype:
        out += indent + "<!DOCTYPE " + std::string(Trim(n.value())) + ">\n";
        break;
      default:
        break;
    }
  }

  // Continuation lines go under the comment's first word.
  void Comment(std::string_view text, const std::string& indent) {
    std::vector<std::string_view> lines;
    for (size_t at = 0;;) {
      auto nl = text.find('\n', at);
      lines.push_back(Trim(text.substr(at, nl == std::string_view::npos ? nl : nl - at)));
      if (nl == std::string_view::npos) break;
      at = nl + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    size_t start = 0;
    while (start < lines.size() && lines[start].empty()) ++start;
    out += indent + "<!--";
    for (size_t i = start; i < lines.size(); ++i) {
      // Five spaces match the width of "<!-- "; an empty line gets no indent, so it carries no
      // trailing spaces.
      if (i > start) out += '\n' + (lines[i].empty() ? std::string() : indent + "     ");
      out += (i == start ? " " : "") + std::string(lines[i]);
    }
    out += " -->\n";
  }

  void Element(const pugi::xml_node& n, int depth, const std::string& indent) {
    std::string line = indent + "<" + n.name();
    const size_t under = line.size() + 1;
    bool first = true;
    for (auto a : n.attributes()) {
      std::string attr = fmt::format("{}=\"{}\"", a.name(), Escape(a.value(), true));
      // The 1 is the space before the attribute and the 2 leaves room for "/>": after 100 bytes an
      // attribute of 17 still fits the limit of 120, and one of 18 wraps. The first attribute
      // stays beside the name however long it is.
      if (!first && line.size() + 1 + attr.size() + 2 > kLineLimit) {
        out += line + '\n';
        line = std::string(under, ' ') + attr;
      } else {
        line += " " + attr;
      }
      first = false;
    }
    bool elements = false, text = false;
    for (auto c : n.children()) {
      // Whitespace alone counts as no content, so such an element closes itself. A comment sets
      // elements, so text beside one goes on its own line.
      if (IsBlank(c)) continue;
      (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata ? text : elements) = true;
    }
    if (!elements && !text) {
      out += line + "/>\n";
    } else if (!elements) {
      out += line + ">" + Escape(Trim(n.text().get()), false) + "</" + n.name() + ">\n";
    } else {
      out += line + ">\n";
      Children(n, depth + 1);
      out += indent + "</" + n.name() + ">\n";
    }
  }
};

}  // namespace

std::string Format(std::string_view xml, const std::string& file) {
  pugi::xml_document doc;
  // The default flags drop comments, the declaration, the doctype and processing instructions,
  // which would then vanish from the output. Whitespace text is kept because Children counts its
  // newlines.
  auto parsed = doc.load_buffer(xml.data(), xml.size(),
                                pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata |
                                    pugi::parse_declaration | pugi::parse_doctype | pugi::parse_pi);
  if (!parsed) {
    int line = 1;
    for (ptrdiff_t i = 0; i < parsed.offset && i < static_cast<ptrdiff_t>(xml.size()); ++i)
      line += xml[static_cast<size_t>(i)] == '\n';
    throw std::runtime_error(fmt::format("{}:{}: {}", file, line, parsed.description()));
  }
  Writer w;
  w.Children(doc, 0);
  return w.out;
}

}  // namespace kestrune::xmlformat
