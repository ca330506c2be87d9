// Packs content/sounds/**/*.snd into data/sounds/**/*.wav.
#include <fmt/format.h>

#include "pack/pack.h"
#include "pack/sounds_synth.h"
#include "platform/host/files.h"

namespace kestrune::pack {
namespace {

// Seam jumps up to this many times the loop's typical sample-to-sample step pass as seamless.
constexpr double kMaxSeamRatio = 8;

void PackSounds(Context& ctx) {
  namespace fs = std::filesystem;
  fs::path folder = ctx.content / "sounds";
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> files;
  for (auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".snd") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (auto& file : files) {
    auto text = host::ReadFile(file);
    if (!text) {
      ctx.Error(file, 0, "cannot be read");
      continue;
    }
    std::vector<sounds::RecipeError> errors;
    auto recipe = sounds::ParseRecipe(*text, errors);
    if (errors.empty()) {
      auto rendered = sounds::Render(recipe, errors);
      if (errors.empty() && recipe.loop && sounds::SeamRatio(rendered.pcm) > kMaxSeamRatio)
        errors.push_back({0, fmt::format("the loop does not join up (seam {:.1f} times a normal step)",
                                         sounds::SeamRatio(rendered.pcm))});
      if (errors.empty()) {
        auto out = ctx.out / "sounds" / fs::relative(file, folder);
        out.replace_extension(".wav");
        std::string why;
        if (!host::WriteFileAtomic(out, audio::EncodeWav(rendered.pcm), &why)) ctx.Error(file, 0, why);
      }
    }
    for (auto& e : errors) ctx.Error(file, e.line, e.what);
  }
}

const bool registered = Register({"sounds", PackSounds});

}  // namespace
}  // namespace kestrune::pack
