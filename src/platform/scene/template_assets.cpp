/*
 * Hooks template parsing into an asset store, trying .xml as the extension and naming each
 * template by its path relative to the store root.
 */
#include "platform/scene/template_assets.h"

namespace kestrune::scene {

void UseTemplates(assets::Store& store) {
  store.SetLoader<Template>([](assets::Store& s, const std::string& path) {
    auto file = s.Find(path, {".xml"});
    auto reader = [&s](const std::string& include) { return s.ReadFile(s.Find(include, {".xml"})); };
    return Template::Parse(std::filesystem::relative(file, s.root()).string(), s.ReadFile(file), reader);
  });
}

}  // namespace kestrune::scene
