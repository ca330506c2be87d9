#pragma once
// What the services read of the player's progress: volumes, the ad-free privilege, the
// tutorial's camera step and the figures sent with analytics. The launcher installs a view
// over the player models; until then (and in tests that need no player) a default view
// answers with a fresh player's values.
#include <cstdint>

namespace kestrune::services {

class PlayerView {
 public:
  virtual ~PlayerView() = default;
  virtual float SoundValue() const { return 1; }  // sound effects, 0..1
  virtual float BgmValue() const { return 1; }    // music, 0..1
  virtual bool IsExemptAds() const { return false; }
  virtual int32_t CameraId() const { return 0; }  // the top view's step, 0..6
  virtual int32_t CurLevelId() const { return 0; }
  virtual int32_t RoleLevel() const { return 1; }
  virtual int32_t AllPower() const { return 0; }
  virtual int64_t Metal() const { return 0; }
  virtual int64_t Energy() const { return 0; }
  virtual int32_t GuideId() const { return 0; }
};

// The view in use; never null.
PlayerView& Player();
// Installs a view (nullptr restores the default); the caller keeps it alive while in use.
void UsePlayer(PlayerView* view);

}  // namespace kestrune::services
