#pragma once
// Makes the widgets known to layouts by element name. Call once at start-up, before any
// layout is read. Elements and their attributes (vectors as "x y", colours as #RRGGBB[AA]):
//
//   rect           anchor-min, anchor-max, anchor (both), pivot, position, size (0 across
//                  anchors that differ, else 100), stretch
//   canvas         size, sorting (an order of its own)
//   canvas-group   alpha, interactable, blocks-taps, ignore-parent
//   image          sprite, color, type (simple|sliced|filled), fill (horizontal|vertical|radial),
//                  fill-amount, fill-origin, tap
//   text           value, size, color, align (left|center|right), valign (top|middle|bottom),
//                  line-spacing, wrap, overflow (visible|truncate), shrink, min-size, outline,
//                  outline-color, rich, tap
//   button         target, sprite, sprite-pressed, sprite-disabled, color, color-pressed,
//                  color-disabled, interactable
//   toggle         the button's, and on, mark, in-group
//   toggle-group   allow-all-off
//   slider         the button's, and min, max, value, whole, fill, handle
//   input          the button's, and text, placeholder, max-chars
//   scroll         content, horizontal, vertical, inertia, deceleration, wheel-step
//   recycling-grid cell-size, spacing, padding (left right top bottom), columns, well (a sprite)
//   grid-layout    cell-size, spacing, padding, columns
//   clip, screen-mask (color)
//
// Paths (target, mark, fill, handle, text, placeholder, content) name nodes below the node.
namespace kestrune::widgets {

void RegisterComponents();

}  // namespace kestrune::widgets
