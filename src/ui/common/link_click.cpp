/*
 * Finds the label on its own node when created and listens for taps on its links. A tap goes to
 * OpenUrl when that is set, otherwise to the installed game base; with neither, nothing happens.
 */
#include "ui/common/link_click.h"

#include "core/app/game_app.h"
#include "platform/host/host.h"
#include "platform/host/log.h"
#include "platform/widgets/text/label.h"

namespace kestrune {

void TMP_LinkClick::OnCreate() {
  text_ = node().Get<widgets::Label>();
  if (!text_) {
    log::Error("'{}' carries a link opener but no text", node().name());
    return;
  }
  link_ = text_->on_link.Connect([this](const std::string&) { OnPointerClick(); });
}

// Whichever link was tapped, the text's first one is opened.
void TMP_LinkClick::OnPointerClick() {
  // Reading the first entry of an empty list would be undefined, so a text without links stops
  // here.
  if (!text_ || text_->links().empty()) return;
  const std::string& url = text_->links().front();
  if (OpenUrl)
    OpenUrl(url);
  else if (GameApp::Installed().base)
    GameApp::Base().OpenUrl(url);
}

}  // namespace kestrune
