/*
 * Wraps pugixml with checks that record a ContentError for each failure. Load comes first: it
 * notes where the newlines are, and later messages turn node offsets into line numbers from that.
 * Positive and Count build on Floats. The checks return false after recording an error, so a
 * caller can pass the result on at once or carry on and gather more.
 */
#pragma once
// Reads one content XML file and records errors with the file and line they come from.
// Shared by the model and sprite readers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/render/model.h"

namespace kestrune::render {

inline bool ReadFile(const std::filesystem::path& file, std::string& text) {
  // Binary mode leaves line endings alone, so offsets into text are offsets into the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Reads one XML file and reports errors with their line.
class Reader {
 public:
  Reader(const std::filesystem::path& file, std::vector<ContentError>& errors)
      : file_(file), errors_(errors) {}

  bool Load(pugi::xml_document& doc) {
    if (!ReadFile(file_, text_)) return Fail(0, "cannot be read");
    // Indexed before parsing, because a parse error already needs LineAt.
    for (size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') newlines_.push_back(i);
    pugi::xml_parse_result r = doc.load_buffer(text_.data(), text_.size());
    if (!r)
      return Fail(LineAt(static_cast<size_t>(r.offset)), std::string("malformed XML: ") + r.description());
    return true;
  }
  int Line(const pugi::xml_node& n) const {
    return LineAt(static_cast<size_t>(std::max<ptrdiff_t>(0, n.offset_debug())));
  }
  bool Fail(int line, std::string what) {
    errors_.push_back({file_, line, std::move(what)});
    return false;
  }
  bool Fail(const pugi::xml_node& n, std::string what) { return Fail(Line(n), std::move(what)); }
  // Counts the whole list the caller passed in, including errors recorded there by others, so only
  // the difference between two counts tells what was added.
  size_t error_count() const { return errors_.size(); }

  // Every attribute of n must be one of `allowed`.
  bool Check(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
    bool ok = true;
    for (auto a : n.attributes()) {
      bool known = std::any_of(allowed.begin(), allowed.end(),
                               [&](const char* k) { return std::string(k) == a.name(); });
      if (!known) ok = Fail(n, fmt::format("unknown attribute '{}' on <{}>", a.name(), n.name()));
    }
    return ok;
  }

  // Numbers: "3", "1 2 3"; each must parse in full.
  bool Floats(const pugi::xml_node& n, const char* attr, float* out, int count, bool required) {
    pugi::xml_attribute a = n.attribute(attr);
    // An absent optional attribute leaves out untouched, which lets Positive and Count put their
    // fallback there beforehand.
    if (!a) return required ? Fail(n, fmt::format("<{}> needs '{}'", n.name(), attr)) : true;
    const char* s = a.value();
    for (int i = 0; i < count; ++i) {
      char* end = nullptr;
      float v = std::strtof(s, &end);
      // strtof consumes nothing when there is no number and turns overflow into infinity, so "",
      // "abc" and "1e99" all fail here. Numbers read before the failure are already in out.
      if (end == s || !std::isfinite(v))
        return Fail(n, fmt::format("'{}' on <{}> wants {} number{}, got \"{}\"", attr, n.name(), count,
                                   count > 1 ? "s" : "", a.value()));
      out[i] = v;
      s = end;
    }
    while (*s == ' ' || *s == '\t') ++s;
    if (*s)
      return Fail(n, fmt::format("'{}' on <{}> has more than {} number{}: \"{}\"", attr, n.name(), count,
                                 count > 1 ? "s" : "", a.value()));
    return true;
  }
  bool Positive(const pugi::xml_node& n, const char* attr, float& v, bool required, float fallback) {
    v = fallback;
    if (!Floats(n, attr, &v, 1, required)) return false;
    // The fallback is tested as well, so it has to be above 0 too.
    if (v <= 0) return Fail(n, fmt::format("'{}' on <{}> must be above 0", attr, n.name()));
    return true;
  }
  bool Count(const pugi::xml_node& n, const char* attr, int& v, int lo, int hi, int fallback) {
    float f = static_cast<float>(fallback);
    if (!Floats(n, attr, &f, 1, false)) return false;
    // The value is read as a float, so "4.0" passes as 4 and "3.5" fails. v is written only on
    // success.
    if (f != std::floor(f) || f < static_cast<float>(lo) || f > static_cast<float>(hi))
      return Fail(n,
                  fmt::format("'{}' on <{}> must be a whole number from {} to {}", attr, n.name(), lo, hi));
    v = static_cast<int>(f);
    return true;
  }

 private:
  int LineAt(size_t offset) const {
    return static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), offset) -
                            newlines_.begin()) +
           1;
  }
  std::filesystem::path file_;
  std::vector<ContentError>& errors_;
  std::string text_;
  std::vector<size_t> newlines_;
};

}  // namespace kestrune::render
