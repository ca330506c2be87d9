/*
 * Registers a handler for each widget tag, which finds or adds the component on the node and
 * copies the tag's attributes into it. Many reads pass the component's current value as the
 * fallback, so handling a node a second time changes only what the tag gives. Others pass a fixed
 * default, so leaving the attribute out resets the field. Button, toggle, slider and input share
 * ReadLook, and the two grids share ReadGrid.
 */
#include "platform/widgets/components.h"

#include "platform/scene/template.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/clip.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/grid_layout.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/text/label.h"

namespace kestrune::widgets {

namespace {

using scene::Attributes;
using scene::Node;

// One of the words, by its position; a word not in the list fails naming the choices.
template <class E, size_t N>
E Choice(const Attributes& a, std::string_view name, const std::string_view (&words)[N], E fallback) {
  // The position of the word is cast straight to the enum, so each word list must keep the order
  // of its enum's values; "sliced" in the image types becomes value 1. An absent attribute keeps
  // the fallback.
  if (!a.Has(name)) return fallback;
  std::string v = a.String(name);
  std::string all;
  for (size_t i = 0; i < N; ++i) {
    if (words[i] == v) return static_cast<E>(i);
    all += (i ? "|" : "") + std::string(words[i]);
  }
  // Fail must not return, since no value follows it. For the image types the message lists
  // simple|sliced|filled.
  a.Fail(std::string(name) + " as one of " + all);
}

// Covers what the Selectable controls have in common. The target path and the interactable state
// go through setters, which are called only when the attribute is present, so an omitted one
// leaves the control as it is.
void ReadLook(const Attributes& a, Selectable& s) {
  if (a.Has("target")) s.target.SetPath(a.String("target"));
  s.look.normal = a.Color("color", s.look.normal);
  s.look.pressed = a.Color("color-pressed", s.look.pressed);
  s.look.disabled = a.Color("color-disabled", s.look.disabled);
  s.look.normal_sprite = a.String("sprite", s.look.normal_sprite);
  s.look.pressed_sprite = a.String("sprite-pressed", s.look.pressed_sprite);
  s.look.disabled_sprite = a.String("sprite-disabled", s.look.disabled_sprite);
  if (a.Has("interactable")) s.SetInteractable(a.Bool("interactable"));
}

// The references are both input and output: what they hold on entry is the fallback for an
// attribute that is not given.
void ReadGrid(const Attributes& a, glm::vec2& cell, glm::vec2& spacing, glm::vec4& padding, int& columns) {
  cell = a.Vec2("cell-size", cell);
  spacing = a.Vec2("spacing", spacing);
  padding = a.Vec4("padding", padding);
  columns = a.Int("columns", columns);
}

}  // namespace

void RegisterComponents() {
  scene::RegisterComponent("rect", [](Node& n, const Attributes& a) {
    // Has to be asked before GetOrAdd, after which the node would always have a rectangle.
    bool fresh = !n.Get<Rect>();
    auto& r = n.GetOrAdd<Rect>();
    // Goes from general to specific, and later lines win: stretch first, then one anchor for both
    // corners, then each corner. An anchor of 0.5 0.5 with an anchor-max of 1 0.5 leaves the
    // minimum at 0.5 0.5 and spans only in x.
    if (a.Bool("stretch")) r.Stretch();
    if (a.Has("anchor")) r.anchor_min = r.anchor_max = a.Vec2("anchor");
    r.anchor_min = a.Vec2("anchor-min", r.anchor_min);
    r.anchor_max = a.Vec2("anchor-max", r.anchor_max);
    r.pivot = a.Vec2("pivot", r.pivot);
    // A new rectangle spanning its anchors fills them unless it gives a size.
    if (fresh)
      for (int i = 0; i < 2; ++i)
        if (r.anchor_min[i] != r.anchor_max[i]) r.size[i] = 0;
    // Read after the zeroing above, so an explicit size wins. A new rectangle anchored from 0 0 to
    // 1 0 without a size gets width 0 and keeps its default height.
    r.size = a.Vec2("size", r.size);
    if (a.Has("position")) r.SetAnchoredPosition(a.Vec2("position"));
  });
  scene::RegisterComponent("canvas", [](Node& n, const Attributes& a) {
    auto& c = n.GetOrAdd<Canvas>();
    c.size = a.Vec2("size", c.size);
    // Giving an order is what turns the override on, and 0 counts as given. Leaving the attribute
    // out does not turn an existing override off.
    if (a.Has("sorting")) {
      c.override_sorting = true;
      c.sorting_order = a.Int("sorting");
    }
  });
  scene::RegisterComponent("canvas-group", [](Node& n, const Attributes& a) {
    auto& g = n.GetOrAdd<CanvasGroup>();
    // These four fall back to fixed values, not current ones: a group faded to 0.3 returns to 1
    // when its tag is handled again without alpha.
    g.alpha = a.Float("alpha", 1);
    g.interactable = a.Bool("interactable", true);
    g.blocks_taps = a.Bool("blocks-taps", true);
    g.ignore_parent_groups = a.Bool("ignore-parent", false);
  });
  scene::RegisterComponent("image", [](Node& n, const Attributes& a) {
    static constexpr std::string_view kTypes[] = {"simple", "sliced", "filled"};
    static constexpr std::string_view kFills[] = {"horizontal", "vertical", "radial"};
    static constexpr std::string_view kFits[] = {"stretch", "cover", "contain"};
    auto& i = n.GetOrAdd<Image>();
    if (a.Has("sprite")) i.SetSprite(a.String("sprite"));
    i.color = a.Color("color", i.color);
    // The fallbacks are the current enum values, so an image keeps its type, fill method and fit
    // when the words are absent.
    i.type = Choice(a, "type", kTypes, i.type);
    i.fill_method = Choice(a, "fill", kFills, i.fill_method);
    i.fit = Choice(a, "fit", kFits, i.fit);
    // Comes after the type is read so that it wins: type "sliced" with fill "radial" ends up
    // filled. A fill-amount alone does not change the type.
    if (a.Has("fill")) i.type = ImageType::Filled;
    i.fill_amount = a.Float("fill-amount", i.fill_amount);
    i.fill_origin = a.Int("fill-origin", i.fill_origin);
    i.tap_target = a.Bool("tap", i.tap_target);
  });
  scene::RegisterComponent("text", [](Node& n, const Attributes& a) {
    static constexpr std::string_view kH[] = {"left", "center", "right"};
    static constexpr std::string_view kV[] = {"top", "middle", "bottom"};
    static constexpr std::string_view kOverflow[] = {"visible", "truncate"};
    auto& l = n.GetOrAdd<Label>();
    // A reference, so the settings below land in the label itself.
    auto& s = l.style;
    s.size = a.Float("size", s.size);
    s.halign = Choice(a, "align", kH, s.halign);
    s.valign = Choice(a, "valign", kV, s.valign);
    s.line_spacing = a.Float("line-spacing", s.line_spacing);
    s.wrap = a.Bool("wrap", s.wrap);
    s.overflow = Choice(a, "overflow", kOverflow, s.overflow);
    s.shrink_to_fit = a.Bool("shrink", s.shrink_to_fit);
    s.min_size = a.Float("min-size", s.min_size);
    l.color = a.Color("color", l.color);
    l.outline = a.Float("outline", l.outline);
    l.outline_color = a.Color("outline-color", l.outline_color);
    l.rich = a.Bool("rich", l.rich);
    l.tap_target = a.Bool("tap", l.tap_target);
    // Set last, so the label already has its style and rich setting when the text arrives. Without
    // a value, the present text stays.
    if (a.Has("value")) l.SetText(a.String("value"));
  });
  scene::RegisterComponent("button", [](Node& n, const Attributes& a) { ReadLook(a, n.GetOrAdd<Button>()); });
  scene::RegisterComponent("toggle", [](Node& n, const Attributes& a) {
    auto& t = n.GetOrAdd<Toggle>();
    ReadLook(a, t);
    if (a.Has("mark")) t.mark.SetPath(a.String("mark"));
    if (a.Has("knob")) t.knob.SetPath(a.String("knob"));
    t.in_parent_group = a.Bool("in-group", t.in_parent_group);
    // Without the attribute, the toggle's current state is written back.
    t.SetOnSilently(a.Bool("on", t.is_on()));
  });
  scene::RegisterComponent("toggle-group", [](Node& n, const Attributes& a) {
    n.GetOrAdd<ToggleGroup>().allow_all_off = a.Bool("allow-all-off");
  });
  scene::RegisterComponent("slider", [](Node& n, const Attributes& a) {
    auto& s = n.GetOrAdd<Slider>();
    ReadLook(a, s);
    // The range comes before the value because the value falls back to the new minimum: min 5 with
    // no value starts the slider at 5. Handling the tag again without a value also returns it to
    // the minimum.
    s.min = a.Float("min", 0);
    s.max = a.Float("max", 1);
    s.whole_numbers = a.Bool("whole");
    if (a.Has("fill")) s.fill.SetPath(a.String("fill"));
    if (a.Has("handle")) s.handle.SetPath(a.String("handle"));
    s.SetValueSilently(a.Float("value", s.min));
  });
  scene::RegisterComponent("input", [](Node& n, const Attributes& a) {
    auto& t = n.GetOrAdd<TextInput>();
    ReadLook(a, t);
    if (a.Has("text")) t.text_node.SetPath(a.String("text"));
    if (a.Has("placeholder")) t.placeholder.SetPath(a.String("placeholder"));
    // Falls back to 0, not to the present limit, so an omitted max-chars clears one set earlier.
    t.max_chars = a.Int("max-chars", 0);
  });
  scene::RegisterComponent("scroll", [](Node& n, const Attributes& a) {
    auto& s = n.GetOrAdd<ScrollView>();
    // Without the attribute the path is "Content", so a template that uses that name need not give
    // it.
    s.content.SetPath(a.String("content", "Content"));
    s.horizontal = a.Bool("horizontal", false);
    // Defaults to the opposite of horizontal: a plain scroll is vertical, and one marked
    // horizontal moves only sideways. Scrolling both ways needs both attributes.
    s.vertical = a.Bool("vertical", !s.horizontal);
    s.inertia = a.Bool("inertia", true);
    s.deceleration = a.Float("deceleration", s.deceleration);
    s.wheel_step = a.Float("wheel-step", s.wheel_step);
  });
  scene::RegisterComponent("recycling-grid", [](Node& n, const Attributes& a) {
    auto& g = n.GetOrAdd<RecyclingGrid>();
    ReadGrid(a, g.cell_size, g.spacing, g.padding, g.columns);
    // Unlike the cell measures, which keep their current values, the well sprite is reset when the
    // attribute is absent.
    g.well_sprite = a.String("well", "");
  });
  scene::RegisterComponent("grid-layout", [](Node& n, const Attributes& a) {
    auto& g = n.GetOrAdd<GridLayout>();
    ReadGrid(a, g.cell_size, g.spacing, g.padding, g.columns);
  });
  // Clip has no settings of its own; its presence on the node is the whole message, so the
  // attributes are ignored.
  scene::RegisterComponent("clip", [](Node& n, const Attributes&) { n.GetOrAdd<Clip>(); });
  scene::RegisterComponent("screen-mask", [](Node& n, const Attributes& a) {
    auto& m = n.GetOrAdd<ScreenMask>();
    m.color = a.Color("color", m.color);
  });
}

}  // namespace kestrune::widgets
