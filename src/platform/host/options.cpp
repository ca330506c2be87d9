/*
 * Binds command-line flags to the fields of a HostOptions and checks the window size text.
 */
#include "platform/host/options.h"

#include <charconv>

namespace kestrune::host {

bool ParseSize(const std::string& text, int* w, int* h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // The whole piece must be a number from 64 to 16384: "540x960" passes, while "540x960x2" fails
    // on the leftover "x2" and "540x" on an empty number.
    return ec == std::errc() && end == s.data() + s.size() && *out >= 64 && *out <= 16384;
  };
  std::string_view all(text);
  return number(all.substr(0, x), w) && number(all.substr(x + 1), h);
}

// The options are bound by reference, so they must outlive the parsing of app. The seed stays
// empty unless its flag is given.
void AddHostOptions(CLI::App& app, HostOptions& options) {
  app.add_option("--data-dir", options.data_dir, "folder for progress and preferences (default: the user's)");
  app.add_option_function<uint64_t>(
      "--seed", [&options](uint64_t seed) { options.seed = seed; }, "seed of the shared random source");
  app.add_option_function<std::string>(
      "--size",
      [&options](const std::string& text) {
        if (!ParseSize(text, &options.width, &options.height))
          throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in pixels, e.g. 540x960");
      },
      "window size in pixels, WIDTHxHEIGHT (default: fit the display)");
  app.add_option("--fps", options.target_fps, "target frame rate (0: unlimited)");
}

}  // namespace kestrune::host
