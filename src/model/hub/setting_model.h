#pragma once
// The player's settings kept in the saved game: graphics quality (the screen resolution),
// automatic skills and buff choice, hit and explosion effects, and the game speed. The
// settings window edits and saves them; the volumes are applied by the windows.
#include <cstdint>

#include "archive/schema.h"
#include "model/model_hooks.h"

namespace kestrune {

class SettingModel {
 public:
  explicit SettingModel(ModelHooks& hooks) : hooks_(hooks) {}

  void Init(GArch::ArchivesData& doc);
  // 1080 pixels wide in high quality, else 720, never wider than the display; the height
  // keeps the screen's proportions.
  void SetGrapQuality();
  bool IsAutoSkill() const { return setting_->bautoskill(); }
  bool IsAutoSelSkill() const { return setting_->bautoselskill(); }
  bool IsShowHit() const { return setting_->bshowhiteffect(); }
  bool IsShowExplode() const { return setting_->bshowexplode(); }
  void SetSpeed(int32_t speed) { setting_->set_bspeed2x(speed == 2); }
  int32_t GetSpeed() const { return setting_->bspeed2x() ? 2 : 1; }

  GArch::ArchSetting& ArchSetting() { return *setting_; }
  int32_t SpeedSetting = 0;
  ScreenSize OldResolution;

 private:
  ModelHooks& hooks_;
  GArch::ArchSetting* setting_ = nullptr;
};

}  // namespace kestrune
