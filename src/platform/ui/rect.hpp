#pragma once

#include "platform/core/math.hpp"

namespace skycar::ui {

// Widgets are laid out on a reference canvas of this size; the renderer scales it to the
// window. Origin top left, y grows downward.
inline constexpr float kReferenceWidth = 1280.f;
inline constexpr float kReferenceHeight = 720.f;

// A rectangle in reference pixels.
struct ScreenRect {
  float x = 0.f;
  float y = 0.f;
  float w = 0.f;
  float h = 0.f;

  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

inline constexpr ScreenRect kReferenceScreen{0.f, 0.f, kReferenceWidth, kReferenceHeight};

// Where a widget sits inside its parent: anchors are fractions of the parent rect (0,0 top
// left, 1,1 bottom right), offsets are reference pixels added to the anchored corners.
struct UiRect {
  Vec2 anchor_min{0.f, 0.f};
  Vec2 anchor_max{1.f, 1.f};
  Vec2 offset_min{0.f, 0.f};
  Vec2 offset_max{0.f, 0.f};

  // Fills the parent.
  static UiRect fill() { return {}; }
  // A fixed box in reference pixels from the parent's top left corner.
  static UiRect pixels(float x, float y, float w, float h);
  // A box in fractions of the parent, so it keeps its share on any window shape.
  static UiRect fraction(float x, float y, float w, float h);
  // A fixed-size box centred on a point given in fractions of the parent.
  static UiRect centered(float fx, float fy, float w, float h);

  ScreenRect resolve(const ScreenRect& parent) const;
};

// The reference canvas scaled into a window without distortion: as large as fits, centred, with
// bars on the two sides (or above and below) a window of another shape leaves over.
struct Letterbox {
  float scale = 1.f;
  Vec2 offset{0.f, 0.f};  // window pixels of the canvas's top left corner

  static Letterbox fit(float window_w, float window_h);
  Vec2 to_window(Vec2 reference) const { return offset + reference * scale; }
  Vec2 to_reference(Vec2 window) const { return (window - offset) / scale; }
};

// Reference pixels to window pixels.
ScreenRect to_window(const ScreenRect& r, float window_w, float window_h);

}  // namespace skycar::ui
