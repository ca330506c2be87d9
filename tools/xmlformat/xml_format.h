#pragma once
// The one layout of the content's XML: two spaces a level, an element's attributes on its line
// and, past the line limit, on lines under the first attribute; comments keep their words with
// continuation lines under the text; at most one blank line between elements, kept where the
// writer put one.
#include <string>
#include <string_view>

namespace kestrune::xmlformat {

constexpr size_t kLineLimit = 120;

// The formatted text of `xml`; throws std::runtime_error naming `file` and the line when it
// does not parse.
std::string Format(std::string_view xml, const std::string& file);

}  // namespace kestrune::xmlformat
