#pragma once
// Templates as assets: loaded by path from the asset store, with their includes and style
// files read from the same store.
#include <memory>
#include <string_view>

#include "platform/assets/store.h"
#include "platform/scene/template.h"

namespace kestrune::scene {

// Registers the template loader on the store.
void UseTemplates(assets::Store& store);

// From the current store, completing on a later turn of the loop.
inline async::Completion<std::shared_ptr<const Template>> LoadTemplate(std::string_view path) {
  return assets::Current().Load<Template>(path);
}

}  // namespace kestrune::scene
