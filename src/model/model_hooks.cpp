/*
 * Supplies default hooks that ask the installed app for its tables and preferences, and works out
 * the next daily refresh; when the config or base service is absent, reads give null or no value
 * and preference writes do nothing.
 */
#include "model/model_hooks.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/ui_extension.h"
#include "platform/host/host.h"

namespace kestrune {

int64_t ModelHooks::NextDailyRefresh(int64_t now) const {
  constexpr int64_t kDay = 24 * 3600, kRefreshHour = 6;
  const int64_t offset = LocalUtcOffset(now);
  const int64_t local = now + offset;
  // Local midnight; adding kDay and taking the remainder again keeps it right for negative times.
  int64_t day = local - ((local % kDay) + kDay) % kDay;
  // Whole hours are compared, so 05:59:59 keeps today and 06:00:00 already means tomorrow.
  if ((local - day) / 3600 > kRefreshHour - 1) day += kDay;
  return day + kRefreshHour * 3600 - offset;
}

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
