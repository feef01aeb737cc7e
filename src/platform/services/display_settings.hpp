#pragma once

#include <cstdint>
#include <string_view>

namespace skycar {

// How the scene is drawn: `Low` at half the window's resolution, each pixel a square of four
// (the lightest for a software renderer); `Medium` at half resolution scaled up smoothly;
// `High` at full resolution, multisampled where the graphics card can.
enum class GraphicsQuality { Low, Medium, High };

std::string_view quality_name(GraphicsQuality q);  // "LOW", "MEDIUM", "HIGH"
float quality_scale(GraphicsQuality q);            // 0.5, 0.5, 1
inline bool quality_smooth(GraphicsQuality q) {
  return q != GraphicsQuality::Low;
}

// What the player asked of the window. The options write it; a desktop window follows it
// whenever `revision` moves on, and writes back what the player changed on the window itself
// (F11). A headless run only keeps it.
struct DisplaySettings {
  bool fullscreen = false;
  int width = 0, height = 0;              // of the window when not fullscreen; 0: as it opened
  int shown_width = 0, shown_height = 0;  // the window's size now (0: no window)
  bool vsync = true;
  GraphicsQuality quality = GraphicsQuality::High;
  // The largest window the screen holds (0: not known); larger sizes are not offered.
  int screen_width = 0, screen_height = 0;
  std::uint64_t revision = 0;

  bool fits(int w, int h) const {
    return screen_width <= 0 || (w <= screen_width && h <= screen_height);
  }
};

inline std::string_view quality_name(GraphicsQuality q) {
  switch (q) {
    case GraphicsQuality::Low:
      return "LOW";
    case GraphicsQuality::Medium:
      return "MEDIUM";
    case GraphicsQuality::High:
      break;
  }
  return "HIGH";
}

inline float quality_scale(GraphicsQuality q) {
  return q == GraphicsQuality::High ? 1.f : 0.5f;
}

}  // namespace skycar
