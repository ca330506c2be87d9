// Checks every model description and copies the checked files to where the game reads them;
// the game builds the meshes when it loads them.
#include <filesystem>

#include "pack/pack.h"
#include "platform/render/model.h"

namespace kestrune::pack {
namespace {

void PackModels(Context& ctx) {
  std::filesystem::path in = ctx.content / "models", out = ctx.out / "models";
  if (!std::filesystem::is_directory(in)) return;
  render::ModelLibrary lib;
  std::vector<render::ContentError> errors;
  if (!lib.LoadFolder(in, errors)) {
    for (auto& e : errors) ctx.Error(e.file, e.line, e.what);
    return;
  }
  std::filesystem::create_directories(out);
  for (auto& e : std::filesystem::directory_iterator(in))
    if (e.path().extension() == ".xml")
      std::filesystem::copy_file(e.path(), out / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

const bool registered = Register({"models", PackModels});

}  // namespace
}  // namespace kestrune::pack
