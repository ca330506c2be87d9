#pragma once
// A dimming mask that frames one button of its window when it starts: the hole opens at twice
// the size of the node "Button" below the mask's parent and closes in on it over half a second.
// The mask's node carries the screen mask and its guide controller.
#include "platform/scene/node.h"

namespace kestrune {

class GuideController;

class GuidePanel : public scene::Component {
 public:
  GuideController* guideController = nullptr;

 protected:
  void OnStart() override;
};

// The layout elements of the guide masks: <guide-controller/> and <guide-panel/>.
void RegisterGuideMask();

}  // namespace kestrune
