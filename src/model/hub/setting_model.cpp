/*
 * Binds to the settings record of the saved game and turns its quality flag into a screen
 * resolution.
 */
#include "model/hub/setting_model.h"

#include <algorithm>

#include "platform/host/log.h"

namespace kestrune {

void SettingModel::Init(GArch::ArchivesData& doc) {
  setting_ = doc.mutable_msetting();
  SpeedSetting = 0;
  // Read before SetGrapQuality, which caps the width by it.
  OldResolution = hooks_.DisplayResolution();
  SetGrapQuality();
}

void SettingModel::SetGrapQuality() {
  int32_t width = std::min(setting_->bgrapquality() ? 1080 : 720, OldResolution.width);
  ScreenSize screen = hooks_.CurrentScreen();
  // Integer division: 720 on a 1080x1920 screen gives 1280, and a zero screen width gives 0.
  int32_t height = screen.width == 0 ? 0 : width * screen.height / screen.width;
  hooks_.SetResolution({width, height}, true);
  log::Info("Screen.currentResolution={}x{}", width, height);
  log::Info("{}/{}=SetResolution={}/{}", screen.width, screen.height, width, height);
}

}  // namespace kestrune
