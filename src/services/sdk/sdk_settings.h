#pragma once
// What the store and advert glue needs from outside: the game's identifiers at the two
// services (options of the command line) and the few windows it shows (tips and the
// waiting mask), which the interface layer provides.
#include <string>

#include "platform/host/log.h"

namespace kestrune {

struct SdkSettings {
  std::string client_id = "kestrune0000000001";  // 18 letters and digits
  std::string client_token;
  std::string server_url = "https://127.0.0.1";
  std::string ad_app_id = "5000001";
  std::string ad_placement_id = "900000001";
};

class SdkPrompts {
 public:
  virtual ~SdkPrompts() = default;
  virtual void ShowTip(const std::string& text) { log::Info("tip: {}", text); }
  // The mask that covers the screen while an advert loads; `kind` 2 is the advert's.
  virtual void OpenMask(int kind) {}
  virtual void CloseMask() {}
};

}  // namespace kestrune
