#pragma once
// What the bag asks of the rest of the game when it grants things it does not hold itself:
// tips on screen, saving, lingqi for the role and the hang-up counters.
#include <cstdint>
#include <string>

namespace kestrune {

class BagHooks {
 public:
  virtual ~BagHooks() = default;
  virtual void ShowTip(const std::string& text) = 0;
  virtual void SaveGameData() = 0;
  virtual void AddLingqi(int32_t num) = 0;
  // The permanent extra daily counts changed.
  virtual void RefreshHangUpMaxNum() = 0;
};

}  // namespace kestrune
