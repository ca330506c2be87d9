/*
 * Writes a number into a label, shifts the whole counter by digit count and swings the icon's
 * scale. SetNum compares with the last number and digit count it stored, so repeated calls with
 * the same number only return the icon's position. Shake runs as a tween on the side, with bShake
 * set until it completes.
 */
#include "ui/common/ui_dynamic_num_label.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/tween/builders.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

// Anchored x of the counter for d digits: 172 for one, 28 further left for each more.
float CounterX(int32_t digits) { return 200.0f - 28.0f * static_cast<float>(digits); }

}  // namespace

UI_DynamicNumLabel::UI_DynamicNumLabel(scene::Node* transform)
    : m_transform(transform),
      m_Icon(RequirePart<widgets::Image>(transform, "Item_Icon")),
      m_Text(RequirePart<widgets::Label>(transform, "Num_Text")) {}

glm::vec3 UI_DynamicNumLabel::SetNum(int32_t num, bool bdynamic) {
  if (num != OldNum) {
    SetText(m_Text, std::to_string(num));
    OldNum = num;
    // 250 has a log10 of about 2.4, which gives 3 digits and an x of 116. Zero and negative
    // numbers count as one digit, since log10 has no finite value there.
    int32_t d = num > 0 ? static_cast<int32_t>(std::floor(std::log10(static_cast<float>(num)))) + 1 : 1;
    if (d != OldVal && m_transform) {
      OldVal = d;
      m_transform->position.x = CounterX(d);
    }
    // A running swing isn't restarted: Shake would take the icon's half-swung scale for its rest
    // value.
    if (bdynamic && !bShake) Shake();
  }
  return m_Icon ? m_Icon->node().WorldPosition() : glm::vec3(0);
}

// The icon's scale swings about its rest value, fading out, and comes back to rest.
void UI_DynamicNumLabel::Shake() {
  if (!m_Icon) return;
  bShake = true;
  scene::NodeRef icon = &m_Icon->node();
  glm::vec3 rest = icon->scale;
  tween::Value(0, 1, kShakeTime,
               [icon, rest](float t) {
                 if (!icon) return;
                 // Ten half waves make five full swings. At t = 0.05 the sine is 1 and the fade
                 // 0.95, so y grows by 0.475.
                 float swing = std::sin(t * std::numbers::pi_v<float> * kShakeVibrato) * (1 - t);
                 icon->scale = rest + kShakeStrength * swing;
               })
      .SetEase(tween::Ease::Linear)
      .SetOwner(scope_)
      .OnComplete([this, icon, rest] {
        if (icon) icon->scale = rest;
        bShake = false;
      });
}

}  // namespace kestrune
