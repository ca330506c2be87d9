// Packs content/sounds/**/*.snd into data/sounds/**/*.wav.
#include <fmt/format.h>
#include <tbb/parallel_for.h>

#include "pack/pack.h"
#include "pack/sounds_synth.h"
#include "platform/host/files.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;

// Seam jumps up to this many times the loop's typical sample-to-sample step pass as seamless.
constexpr double kMaxSeamRatio = 8;

// A sound is rendered again only when its recipe or this program changed since it was written,
// so that touching other content costs no synthesis.
bool UpToDate(const fs::path& recipe, const fs::path& out, fs::file_time_type program) {
  std::error_code ec;
  auto written = fs::last_write_time(out, ec);
  return !ec && written >= fs::last_write_time(recipe, ec) && !ec && written >= program;
}

std::vector<sounds::RecipeError> PackOne(const fs::path& file, const fs::path& out) {
  std::vector<sounds::RecipeError> errors;
  auto text = host::ReadFile(file);
  if (!text) return {{0, "cannot be read"}};
  auto recipe = sounds::ParseRecipe(*text, errors);
  if (!errors.empty()) return errors;
  auto rendered = sounds::Render(recipe, errors);
  if (!errors.empty()) return errors;
  if (recipe.loop && sounds::SeamRatio(rendered.pcm) > kMaxSeamRatio)
    return {{0, fmt::format("the loop does not join up (seam {:.1f} times a normal step)",
                            sounds::SeamRatio(rendered.pcm))}};
  std::string why;
  if (!host::WriteFileAtomic(out, audio::EncodeWav(rendered.pcm), &why)) return {{0, why}};
  return {};
}

void PackSounds(Context& ctx) {
  fs::path folder = ctx.content / "sounds";
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> files;
  for (auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".snd") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::error_code ec;
  auto program = fs::last_write_time("/proc/self/exe", ec);
  if (ec) program = fs::file_time_type::max();
  std::vector<std::vector<sounds::RecipeError>> errors(files.size());
  tbb::parallel_for(size_t{0}, files.size(), [&](size_t i) {
    auto out = ctx.out / "sounds" / fs::relative(files[i], folder);
    out.replace_extension(".wav");
    if (!UpToDate(files[i], out, program)) errors[i] = PackOne(files[i], out);
  });
  for (size_t i = 0; i < files.size(); ++i)
    for (auto& e : errors[i]) ctx.Error(files[i], e.line, e.what);
  // A sound whose recipe was removed goes too.
  if (!fs::is_directory(ctx.out / "sounds")) return;
  std::vector<fs::path> stale;
  for (auto& entry : fs::recursive_directory_iterator(ctx.out / "sounds")) {
    auto recipe = folder / fs::relative(entry.path(), ctx.out / "sounds");
    if (entry.path().extension() == ".wav" && !fs::exists(recipe.replace_extension(".snd")))
      stale.push_back(entry);
  }
  for (auto& file : stale) fs::remove(file, ec);
}

const bool registered = Register({"sounds", PackSounds});

}  // namespace
}  // namespace kestrune::pack
