#include "model/model_hooks.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/ui_extension.h"
#include "platform/host/host.h"

namespace kestrune {

void ModelHooks::OpenUI(const std::string& name, std::any data) {
  UIExtension::OpenUI(name, std::move(data));
}

const cfg::TbLevelData* ModelHooks::LevelWaves() const {
  const auto* config = GameApp::Installed().config;
  return config ? config->TbLevelData() : nullptr;
}

const cfg::TbRelicLevelData* ModelHooks::RelicWaves() const {
  const auto* config = GameApp::Installed().config;
  return config ? config->TbRelicLevelData() : nullptr;
}

std::optional<std::string> ModelHooks::GetPref(const std::string& key) const {
  auto* base = GameApp::Installed().base;
  return base ? base->GetPrefs().Get(key) : std::nullopt;
}

void ModelHooks::SetPref(const std::string& key, const std::string& value) {
  auto* base = GameApp::Installed().base;
  if (!base) return;
  base->GetPrefs().Set(key, value);
  base->GetPrefs().Save();
}

}  // namespace kestrune
