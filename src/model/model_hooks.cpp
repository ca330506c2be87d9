#include "model/model_hooks.h"

#include "core/ui/ui_extension.h"

namespace kestrune {

void ModelHooks::OpenUI(const std::string& name, std::any data) {
  UIExtension::OpenUI(name, std::move(data));
}

}  // namespace kestrune
