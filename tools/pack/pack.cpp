#include "pack/pack.h"

#include <algorithm>
#include <iostream>
#include <set>

#include <fmt/format.h>

namespace kestrune::pack {
namespace {
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}
}  // namespace

void Context::Error(const std::filesystem::path& file, int line, const std::string& what) {
  auto rel = std::filesystem::relative(file, content);
  errors.push_back(fmt::format("content/{}:{}: {}", rel.empty() ? file.string() : rel.string(), line, what));
}

bool Register(Step step) {
  Steps().push_back(std::move(step));
  return true;
}

int RunAll(Context& ctx) {
  auto steps = Steps();
  std::sort(steps.begin(), steps.end(),
            [](const Step& a, const Step& b) { return std::string(a.name) < b.name; });
  std::filesystem::create_directories(ctx.out);
  // Every step runs, so that one run shows a designer all that is wrong, up to a screenful.
  for (auto& step : steps) {
    if (ctx.errors.size() >= kMaxErrors) break;
    step.run(ctx);
    // A broken part that many layouts include is told once, not once for each of them.
    std::set<std::string> seen;
    std::erase_if(ctx.errors, [&](const std::string& e) { return !seen.insert(e).second; });
  }
  const size_t shown = std::min(ctx.errors.size(), kMaxErrors);
  for (size_t i = 0; i < shown; ++i) std::cerr << ctx.errors[i] << "\n";
  if (ctx.errors.size() > kMaxErrors) std::cerr << "stopped after " << kMaxErrors << " errors\n";
  return ctx.errors.empty() ? 0 : 1;
}

}  // namespace kestrune::pack
