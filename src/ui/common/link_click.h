#pragma once
// Placed on a rich text in a layout (a privacy or help line): a tap on the text opens the
// address its first link carries in the device's browser.
#include <functional>
#include <string>

#include "platform/async/signal.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Label;
}

namespace kestrune {

class TMP_LinkClick : public scene::Component {
 public:
  // Opens an address; the host's browser unless a test replaces it.
  static inline std::function<void(const std::string& url)> OpenUrl;

 protected:
  void OnCreate() override;

 private:
  void OnPointerClick();
  widgets::Label* text_ = nullptr;
  Connection link_;
};

}  // namespace kestrune
