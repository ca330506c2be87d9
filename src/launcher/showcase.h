#pragma once
// A look at the platform until the start-up sequence lands: the station, its turrets and a few
// enemies slowly turning over the nebula, and a hangar window made of the interface kit whose
// controls answer taps (a counter, a toggle, a slider and a claim dialog over a dimmed backdrop).
#include <memory>

#include "platform/async/scope.h"
#include "platform/host/clock.h"
#include "platform/render/frame3d.h"
#include "platform/scene/node.h"

namespace kestrune::launcher {

class App;

class Showcase {
 public:
  explicit Showcase(App& app);
  ~Showcase();

  void Update(const host::FrameTime& t);
  // The 3D world of this frame for a screen of that aspect (width / height).
  void Fill(render::Frame3D& frame, float aspect) const;

 private:
  void Count();
  void OpenClaim();
  void CloseClaim(bool claimed);
  void ShowStones();

  App& app_;
  scene::Node* window_ = nullptr;
  scene::NodeRef dialog_;
  Scope scope_;
  std::unique_ptr<Scope> dialog_scope_;  // the open dialog's buttons
  int taps_ = 0;
  int stones_ = 1200;
  double time_ = 0;
};

}  // namespace kestrune::launcher
