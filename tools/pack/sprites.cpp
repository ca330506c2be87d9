// Rasterises the SVG sprites of each content/sprites/<atlas>/ folder and packs them into one
// PNG and index an atlas.
#include <filesystem>

#include "pack/pack.h"
#include "platform/render/atlas.h"

namespace kestrune::pack {
namespace {

void PackSprites(Context& ctx) {
  std::vector<render::ContentError> errors;
  render::BuildAtlases(ctx.content / "sprites", ctx.out / "atlases", errors);
  for (auto& e : errors) ctx.Error(e.file, e.line, e.what);
}

const bool registered = Register({"sprites", PackSprites});

}  // namespace
}  // namespace kestrune::pack
