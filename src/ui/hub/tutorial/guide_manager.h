#pragma once
// The tutorial engine. Windows call CheckExecute with their class name when they open or reach
// a moment that matters; the engine starts the current step when it belongs to that window and
// the player has reached its level: text steps in the dialogue window, pointing steps in the
// hand-pointer window, script steps through the numbered handlers. It also unlocks hub
// features and warms the caches ahead of a weapon's first use.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/def/guide_types.h"
#include "platform/async/scope.h"
#include "platform/async/task.h"

namespace kestrune {

namespace cfg {
struct GuideData;
}

class GuideManager {
 public:
  GuideManager();
  GuideManager(const GuideManager&) = delete;
  GuideManager& operator=(const GuideManager&) = delete;

  void CheckExecute(const std::string& winName);
  // Whether the current step may start for the window (or for any open one with "0").
  bool Check(const std::string& winName) const;
  void ExecuteNext(const std::string& winName);

  void EnableUI(eEnableUI eui);
  void PreloadSkill(int32_t skillid);
  void PreloadTurret(int32_t TurretId);
  void PreloadBullet(int32_t BulletId);

  // Runs handler n; false when there is none of that number.
  bool RunHandler(int32_t n);
  // The numbers there are handlers for.
  static std::vector<int32_t> HandlerNumbers();

 private:
  void AddListener();
  void DoDialogue();
  void DoExecute();
  Task<> DoHandPointer(const cfg::GuideData* step);
  void OnHandPointerClick(int32_t stepid);
  Task<> Preload(std::string path);

  Scope scope_;
};

}  // namespace kestrune
