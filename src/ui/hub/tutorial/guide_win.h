#pragma once
// The hand-pointer window of a pointing step: waits (polling every 100 ms) until the step's
// control shows in its window, dims the screen around it, puts the hand on it, lets taps
// through only there, and reports the use of the control with GuideHandClick. A step whose
// control never shows is passed over after a while.
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"
#include "platform/async/signal.h"
#include "platform/scene/node.h"

namespace kestrune {

namespace archive {
class SaveBatch;
}
namespace cfg {
struct GuideData;
}
class GuideController;

class GuideWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Guide/GuideWin.prefab";

  GuideWin();
  ~GuideWin() override;
  void OnInit(const std::any& user_data) override;
  void RemoveListener() override;

  void ShowPointer(const cfg::GuideData* gdada);
  const cfg::GuideData* Step() const { return guiData; }

 private:
  void RepeatedCheckShowPointer();
  void CheckCb();
  void DelayShowPointer();
  // The step's control in its window, or null while it is not there.
  scene::Node* FindTarget(UIBase& win) const;
  void Finish();
  void OnButton();
  void OnToggle(bool ison);
  void OnPointClick();

  GuideController* guideController = nullptr;
  // The dimming's own strength, and a lighter one while the hand points into the battle, so
  // the swarm it points at stays in plain sight.
  float dim_alpha_ = 0;
  scene::NodeRef ImgMask, RectPointer;
  const cfg::GuideData* guiData = nullptr;
  static constexpr int kPollsBeforePassing = 100;

  Connection hook_, open_;
  std::unique_ptr<archive::SaveBatch> batch_;
  int polls_ = 0;
  glm::vec2 lastAt_{-1e9f};
  int32_t RepeatedTimerId = -1;
};

}  // namespace kestrune
