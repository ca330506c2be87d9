#pragma once
// The grammar of an SVG path's d attribute. The rasteriser quietly draws a path only up to its
// first mistake, so pack checks the whole of it first.
#include <string>
#include <string_view>

namespace kestrune::render {

// Empty when d is well-formed path data, else what is wrong and at which character.
std::string PathDataError(std::string_view d);

}  // namespace kestrune::render
