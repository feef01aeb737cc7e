#pragma once

#include <cstdint>
#include <span>

#include "platform/render/ui_texture.hpp"

namespace skycar::render {

class Window;

// Dear ImGui on the window. Between begin_frame() and end_frame() any ImGui:: call draws;
// end_frame() renders the result over whatever the renderer drew. One overlay at a time.
class UiOverlay {
 public:
  explicit UiOverlay(Window& window);  // throws std::logic_error if another overlay is open
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  void begin_frame();
  void end_frame();

  // Whether the last frame's UI claimed the mouse or keyboard; the game ignores them then.
  bool wants_mouse() const;
  bool wants_keyboard() const;

  // An RGBA image for ImGui::Image, e.g. `ImGui::Image(texture.imgui_id(), size)`.
  UiTexture upload_rgba(int width, int height, std::span<const std::uint8_t> rgba) const;

 private:
  Window& window_;
  bool in_frame_ = false;
  bool font_atlas_kept_ = false;
};

}  // namespace skycar::render
