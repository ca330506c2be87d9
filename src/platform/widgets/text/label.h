#pragma once
// A text on the interface: rich text by default, laid out in the node's rectangle with the
// style's wrapping, alignment and shrinking, drawn with an optional outline. Links in the text
// are tappable: a tap on one emits its id.
#include <string>
#include <string_view>

#include "platform/async/signal.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/input/targets.h"
#include "platform/widgets/text/text_layout.h"

namespace kestrune::widgets {

class Label : public Graphic, public PressTarget, public tween::TextTarget {
 public:
  TextStyle style;
  bool rich = true;
  float outline = 0;  // canvas units
  glm::vec4 outline_color{0, 0, 0, 1};
  Signal<std::string> on_link;

  void SetText(std::string_view text);
  void SetTweenText(std::string_view text) override { SetText(text); }
  // Lays out the whole text but draws only the characters of its first `shown_bytes`.
  void SetTweenTyped(std::string_view text, size_t shown_bytes) override;
  // The text as shown: while it types, the part typed so far.
  const std::string& text() const { return typing_ ? typed_ : text_; }
  const RichText& parsed() const { return parsed_; }
  // The ids of the links in the text, in order.
  const std::vector<std::string>& links() const { return parsed_.links; }

  // Lays the text out for a box of this size (cached until the text, style or size change).
  const LaidText& Layout(GlyphMetrics& metrics, glm::vec2 box);
  // The link under a canvas point, by the last layout; empty when none.
  std::string LinkAt(glm::vec2 canvas_point) const;

  void Paint(Painter& painter, const ScanItem& item) override;

  bool TakesPress() const override { return !parsed_.links.empty(); }
  void OnRelease(const PointerEvent& e, bool inside) override;

 private:
  std::string text_;
  bool typing_ = false;
  std::string typed_;
  size_t typed_chars_ = 0;  // characters drawn while typing, tags not counted
  RichText parsed_;
  bool parsed_rich_ = true;
  LaidText laid_;
  bool laid_valid_ = false;
  TextStyle laid_style_;
  glm::vec2 laid_box_{-1};
};

}  // namespace kestrune::widgets
