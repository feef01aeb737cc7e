#pragma once

#include <string>

#include "platform/core/math.hpp"

namespace skycar::render {

enum class WindowEventType {
  Quit,
  KeyDown,
  KeyUp,
  FocusLost,
  FocusGained,
  MouseDown,
  MouseUp,
  MouseMove,
  Resized,
};

// One thing that happened to the window since the last poll, in our own terms.
struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  // Key events: a name such as "Left", "W", "Space", "LeftShift", "F11" (see key_names.cpp).
  std::string key;
  bool repeat = false;  // key held down long enough for the system to repeat it
  // Mouse buttons: 1 left, 2 middle, 3 right.
  int button = 0;
  // Mouse events: position in framebuffer pixels from the top-left corner.
  // Resized: the new framebuffer size.
  glm::ivec2 position{0, 0};
};

}  // namespace skycar::render
