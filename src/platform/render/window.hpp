#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/window_event.hpp"

namespace skycar::render {

struct WindowOptions {
  std::string title = "Skycar";
  glm::ivec2 size{1280, 720};
  bool resizable = true;
  bool fullscreen = false;  // fullscreen at the desktop's resolution
  bool vsync = true;
  // Frames a second that swap() paces to whenever vsync is off or unavailable; 0 runs free.
  int frame_cap = 60;
  // Multisampling; dropped silently when the driver cannot give it.
  int msaa_samples = 4;
  bool hidden = false;
};

// The desktop window with its OpenGL 3.3 core context. Creating one makes the context current.
// F11 toggles fullscreen here, so every screen of the game gets it for free.
class Window {
 public:
  // Throws std::runtime_error when no window or context can be had (no display, no GL 3.3).
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::vector<WindowEvent> poll_events();
  // Presents the frame, then waits out the frame cap when vsync is not pacing us.
  void swap();

  glm::ivec2 size() const;  // framebuffer size in pixels
  bool has_focus() const;

  void set_frame_cap(int fps);
  int frame_cap() const;
  void set_vsync(bool on);
  bool vsync() const;  // whether the swap is tied to the display

  void set_fullscreen(bool on);
  bool fullscreen() const;
  // The window's size on the desktop (not its pixels), set centred where it is; no effect on
  // the picture while fullscreen, it is the size the window returns to.
  void set_window_size(glm::ivec2 size);
  glm::ivec2 window_size() const;
  // The largest window the display it is on holds (its usable area), 0 x 0 when unknown.
  glm::ivec2 screen_size() const;
  void set_title(std::string_view title);
  std::string video_driver() const;

  // For the UI overlay in this folder: sees every raw event (an SDL_Event*) before translation.
  using RawEventListener = std::function<void(const void* sdl_event)>;
  void set_raw_event_listener(RawEventListener listener);
  void* native_handle() const;  // SDL_Window*
  void* gl_context() const;     // SDL_GLContext

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skycar::render
