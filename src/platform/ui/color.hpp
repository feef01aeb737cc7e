#pragma once

namespace skycar::ui {

// A straight (not premultiplied) RGBA colour, each channel 0..1.
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
inline constexpr Color kClear{0.f, 0.f, 0.f, 0.f};

}  // namespace skycar::ui
