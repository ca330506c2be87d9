/*
 * Runs a window from its first frame to its close, and moves values smoothly over game time.
 * OnInit readies the node and the fade, OnOpen subscribes the listeners, and OnClose stops the
 * fade, unsubscribes and ends the scope before the form itself closes. Closing from inside a
 * window goes through UIExtension, which keeps the registry in step. FadeToAlpha and SmoothValue
 * are SmoothTo with a getter and setter that check their node.
 */
#include "core/ui/ui_base.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_extension.h"
#include "platform/async/loop.h"
#include "platform/tween/builders.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"

namespace kestrune {

void UIBase::OnInit(const std::any& user_data) {
  FormLogic::OnInit(user_data);
  scene::Node* n = node();
  if (!n) return;
  n->SetAsLastSibling();
  CanvasGroup = n->Get<widgets::CanvasGroup>();
  if (CanvasGroup && FadeIn > 0) {
    // Zero has to be set before the tween starts, since the tween runs from the current alpha up
    // to 1; with FadeIn 0 the template's alpha stays.
    CanvasGroup->alpha = 0;
    tween::Fade(*CanvasGroup, 1, FadeIn).SetEase(tween::Ease::InSine).SetOwner(scope());
  }
}

void UIBase::OnOpen(const std::any& user_data) {
  // The flag is not cleared again, so a repeated OnOpen on this object does not subscribe twice.
  if (!listening_) {
    listening_ = true;
    AddListener();
  }
  FormLogic::OnOpen(user_data);
}

void UIBase::AddListener() { EventMgr::AddListener(EventDefine::LanguageChange, this, &UIBase::DoLocalization); }

// Must name the same event, object and method as AddListener, because this subscription is made on
// EventMgr directly.
void UIBase::RemoveListener() {
  EventMgr::RemoveListener(EventDefine::LanguageChange, this, &UIBase::DoLocalization);
}

void UIBase::OnClose(bool shutdown, const std::any& user_data) {
  if (CanvasGroup) tween::Kill(static_cast<tween::AlphaTarget*>(CanvasGroup), false);
  if (available()) RemoveListener();
  EndScope();
  FormLogic::OnClose(shutdown, user_data);
}

void UIBase::Close(std::any user_data) { UIExtension::CloseUI(SerialId, std::move(user_data)); }

void UIBase::SetButtonEnable(widgets::Button& button, bool enable) {
  button.SetInteractable(enable);
  glm::vec4 color = enable ? glm::vec4(1) : GameDef::DisableColorGray;
  if (auto* image = button.node().Get<widgets::Image>()) image->color = color;
  if (auto* text_node = button.node().FindDeep("Text (TMP)"))
    if (auto* text = text_node->Get<widgets::Label>()) text->color = color;
}

Task<> SmoothTo(std::function<float()> get, std::function<void(float)> set, float target, float duration) {
  float start = get();
  float elapsed = 0;
  double last = async::Current().GameTime();
  while (true) {
    co_await async::EndOfFrame{};
    // Tested before the frame's time is added, so the exact target lands one frame after t reaches
    // 1: with duration 1 and frames of 0.5, going from 0 to 10 sets 5, 10, then 10 again.
    if (elapsed >= duration) {
      set(target);
      co_return;
    }
    double now = async::Current().GameTime();
    elapsed += static_cast<float>(now - last);
    last = now;
    float t = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    set(start + t * (target - start));
  }
}

Task<> FadeToAlpha(widgets::CanvasGroup& group, float alpha, float duration) {
  // The raw pointer g is followed only while this reference still tests true.
  scene::NodeRef node = &group.node();
  widgets::CanvasGroup* g = &group;
  co_await SmoothTo([node, g] { return node ? g->alpha : 0.f; },
                    [node, g](float a) {
                      if (node) g->alpha = a;
                    },
                    alpha, duration);
}

Task<> SmoothValue(widgets::Slider& slider, float value, float duration) {
  scene::NodeRef node = &slider.node();
  widgets::Slider* s = &slider;
  co_await SmoothTo([node, s] { return node ? s->value() : 0.f; },
                    [node, s](float v) {
                      if (node) s->SetValue(v);
                    },
                    value, duration);
}

}  // namespace kestrune
