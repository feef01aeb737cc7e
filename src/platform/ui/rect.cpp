/*
 * Turns anchored boxes into rectangles in reference pixels, and those into window pixels. The
 * factories only choose anchors and offsets; resolve applies them to a parent.
 */
#include "platform/ui/rect.hpp"

#include <algorithm>

namespace skycar::ui {

UiRect UiRect::pixels(float x, float y, float w, float h) {
  return {{0.f, 0.f}, {0.f, 0.f}, {x, y}, {x + w, y + h}};
}

UiRect UiRect::fraction(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y + h}, {0.f, 0.f}, {0.f, 0.f}};
}

UiRect UiRect::centered(float fx, float fy, float w, float h) {
  // Both anchors meet on the point and the offsets spread half the size each way: 200x100 at 0.5,
  // 0.5 of the reference screen resolves to x 540, y 310.
  return {{fx, fy}, {fx, fy}, {-w / 2.f, -h / 2.f}, {w / 2.f, h / 2.f}};
}

ScreenRect UiRect::resolve(const ScreenRect& parent) const {
  float x0 = parent.x + parent.w * anchor_min.x + offset_min.x;
  float y0 = parent.y + parent.h * anchor_min.y + offset_min.y;
  float x1 = parent.x + parent.w * anchor_max.x + offset_max.x;
  float y1 = parent.y + parent.h * anchor_max.y + offset_max.y;
  // An inverted box collapses instead of drawing with a negative size.
  return {x0, y0, x1 > x0 ? x1 - x0 : 0.f, y1 > y0 ? y1 - y0 : 0.f};
}

Letterbox Letterbox::fit(float window_w, float window_h) {
  // The smaller ratio fits both sides: a 1600x720 window gives min(1.25, 1) = 1 and bars of 160
  // left and right.
  float scale = std::min(window_w / kReferenceWidth, window_h / kReferenceHeight);
  // A window with a zero side gets the default scale of 1, which keeps to_reference from dividing
  // by zero.
  if (!(scale > 0.f)) return {};
  return {
      scale,
      {(window_w - kReferenceWidth * scale) / 2.f, (window_h - kReferenceHeight * scale) / 2.f}};
}

ScreenRect to_window(const ScreenRect& r, float window_w, float window_h) {
  Letterbox box = Letterbox::fit(window_w, window_h);
  Vec2 at = box.to_window({r.x, r.y});
  return {at.x, at.y, r.w * box.scale, r.h * box.scale};
}

}  // namespace skycar::ui
