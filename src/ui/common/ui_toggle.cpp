/*
 * Ties a toggle's change signal to its look and to the owner's callback. A change signalled by the
 * toggle goes through OnValueChanged, which adds the sound, while SetValue also calls ChangedFun
 * directly, so both paths end in the same repaint and callback. Parts that were not found are
 * skipped.
 */
#include "ui/common/ui_toggle.h"

#include "core/app/game_app.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"

namespace kestrune {

UI_Toggle::UI_Toggle(scene::Node* trans, bool, CallBackFn cb) : _transform(trans), CallBack(std::move(cb)) {
  // The caller may pass the switch itself or a node that holds it.
  scene::Node* sw = trans && trans->name() == "ShowToggle" ? trans : RequirePart(trans, "ShowToggle");
  if (sw) {
    m_Toggle = sw->Get<widgets::Toggle>();
    m_ImgToggle = sw->Get<widgets::Image>();
  }
  m_Handle = RequirePart(sw, "ToggleHandle");
  if (m_Toggle) changed_ = m_Toggle->on_change.Connect([this](bool on) { OnValueChanged(on); });
}

void UI_Toggle::OnValueChanged(bool isOn) {
  if (PlayClick)
    PlayClick();
  else if (GameApp::Installed().sound)
    SoundExtension::PlayClick(GameApp::Sound());
  ChangedFun(isOn);
}

void UI_Toggle::ChangedFun(bool isOn) {
  if (m_ImgToggle) {
    // The switch keeps its own see-through-ness; only its light changes.
    float a = m_ImgToggle->color.a;
    m_ImgToggle->color = isOn ? glm::vec4(1, 1, 1, a) : glm::vec4(0.5f, 0.5f, 0.5f, a);
  }
  if (m_Handle) m_Handle->position = {isOn ? kHandleX : -kHandleX, kHandleY, 0};
  if (CallBack) CallBack(isOn);
}

void UI_Toggle::SetValue(bool isOn) {
  if (m_Toggle) m_Toggle->SetOn(isOn);
  // Called directly so that the look and the callback follow even without a toggle.
  ChangedFun(isOn);
}

void UI_Toggle::Show(bool bshow) { SetShown(_transform.get(), bshow); }

void UI_Toggle::RemoveListener() { changed_.Disconnect(); }

}  // namespace kestrune
