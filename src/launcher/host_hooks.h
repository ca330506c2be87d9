#pragma once
// What the game's lower layers ask of the running program: the models' tips, saves and
// clocks, the services' view of the player, and the store glue's prompts. Each answers from
// the saved game held at the time, so it works before the models have bound to it.
#include "archive/archives_mgr.h"
#include "model/model_hooks.h"
#include "services/player_view.h"
#include "services/sdk/sdk_settings.h"

namespace kestrune::launcher {

// Tips go to the message box, saves to the archive manager, clocks to the host.
class GameHooks : public ModelHooks {
 public:
  explicit GameHooks(archive::ArchivesMgr& archives) : archives_(archives) {}
  void ShowTip(const std::string& text) override;
  void SaveGameData() override { archives_.SaveGameData(); }
  // The model hub answers these itself.
  void AddLingqi(int32_t) override {}
  void RefreshHangUpMaxNum() override {}
  double RealTimeSinceStartup() const override;
  int64_t LocalUtcOffset(int64_t utcSeconds) const override;
  // The endless mode's last wave has passed: the battle starts its victory check.
  void CheckVictory() override;
  // The rank lists come from the store account.
  void GetStatistics(bool fresh) override;
  // The desktop's size and the window's drawable size, in pixels. A new resolution sets the
  // width the frames are drawn at; the window keeps the size and mode its player gave it.
  ScreenSize DisplayResolution() const override;
  ScreenSize CurrentScreen() const override;
  void SetResolution(ScreenSize size, bool fullScreen) override;

 private:
  archive::ArchivesMgr& archives_;
};

// The player as the saved game records it; a fresh player's values while none is loaded.
class SavedPlayerView : public services::PlayerView {
 public:
  explicit SavedPlayerView(const archive::ArchivesMgr& archives) : archives_(archives) {}
  float SoundValue() const override;
  float BgmValue() const override;
  bool IsExemptAds() const override;
  int32_t CameraId() const override;
  int32_t CurLevelId() const override;
  int32_t RoleLevel() const override;
  int64_t Metal() const override;
  int64_t Energy() const override;
  int32_t GuideId() const override;

 private:
  const archive::ArchivesMgr& archives_;
};

class GamePrompts : public SdkPrompts {
 public:
  void ShowTip(const std::string& text) override;
};

}  // namespace kestrune::launcher
