/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL's events into WindowEvent values
 * and presents finished frames at a steady pace. Impl holds the SDL handles and the pacing state;
 * the constructor fills it and the destructor takes it down in reverse. A caller drains input with
 * poll_events and ends a frame with swap, which waits for its own deadline when vsync is not in
 * force. Changing the cap or vsync clears that deadline.
 */
#include "platform/render/window.hpp"

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/render/frames_in_flight.hpp"
#include "platform/render/key_names.hpp"

namespace skycar::render {

namespace {

using Clock = std::chrono::steady_clock;

// SDL reads these when a window and context are created, so they must be set first. They persist
// between attempts, which is why a retry without multisampling writes both values as 0.
void set_context_attributes(int msaa_samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa_samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa_samples > 0 ? msaa_samples : 0);
}

Uint32 window_flags(const WindowOptions& o) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return flags;
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  int frame_cap = 0;
  Clock::time_point next_frame = Clock::time_point::min();  // none yet: the next swap is at once
  RawEventListener raw_listener;
  std::optional<FramesInFlight> in_flight;  // made once the context is current, gone before it

  // Tries once with the given multisampling; leaves both handles empty on failure.
  void open(const WindowOptions& o, int msaa_samples) {
    set_context_attributes(msaa_samples);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              o.size.x, o.size.y, window_flags(o));
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      window = nullptr;
    }
  }

  // Pixels per window unit on each axis: a 1280 x 720 window with a 2560 x 1440 drawable gives 2 x
  // 2, and to_pixels then turns (100, 50) into (200, 100). A zero-sized window yields 1 x 1
  // instead of a division by zero.
  glm::vec2 pixel_scale() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (w <= 0 || h <= 0) return {1.f, 1.f};
    return {float(dw) / float(w), float(dh) / float(h)};
  }

  glm::ivec2 to_pixels(int x, int y) const {
    glm::vec2 s = pixel_scale();
    return {int(float(x) * s.x), int(float(y) * s.y)};
  }
};

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("video init failed: ") + SDL_GetError());
  }
  impl_->open(options, options.msaa_samples);
  if (!impl_->window && options.msaa_samples > 0) impl_->open(options, 0);
  if (!impl_->window) {
    // The message is copied before the subsystem shuts down, as later SDL calls may replace it.
    std::string error = std::string("no OpenGL 3.3 window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(error);
  }
  // The context has to be current before in_flight is made and before set_vsync, since SDL applies
  // a swap interval to the current context.
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  impl_->in_flight.emplace();
  impl_->frame_cap = options.frame_cap;
  set_vsync(options.vsync);
}

Window::~Window() {
  // Released by hand while the context still exists: left to impl_, it would go after the context
  // was deleted.
  impl_->in_flight.reset();
  SDL_GL_DeleteContext(impl_->context);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::vector<WindowEvent> Window::poll_events() {
  std::vector<WindowEvent> events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (impl_->raw_listener) impl_->raw_listener(&e);
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.type = WindowEventType::Quit;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        std::string_view name = key_name_from_scancode(e.key.keysym.scancode);
        // Keys without a name yield no event, though the raw listener has already seen them.
        if (name.empty()) continue;
        out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = name;
        out.repeat = e.key.repeat != 0;
        // Repeats are ignored so that holding F11 toggles once; the key press still reaches the
        // caller.
        if (out.type == WindowEventType::KeyDown && name == "F11" && !out.repeat) {
          set_fullscreen(!fullscreen());
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.type =
            e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
        out.button = e.button.button;
        out.position = impl_->to_pixels(e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        out.type = WindowEventType::MouseMove;
        out.position = impl_->to_pixels(e.motion.x, e.motion.y);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          out.type = WindowEventType::FocusGained;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.type = WindowEventType::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.type = WindowEventType::Resized;
          // SDL sends this event for resizes made by the program as well as by the user. The size
          // is read afresh in pixels because the event carries window units.
          out.position = size();
        } else {
          continue;
        }
        break;
      default:
        continue;
    }
    events.push_back(std::move(out));
  }
  return events;
}

void Window::swap() {
  SDL_GL_SwapWindow(impl_->window);
  impl_->in_flight->frame_submitted();
  if (impl_->vsync || impl_->frame_cap <= 0) return;
  // Worked out in floating point, as whole-number division would give 0 for caps above 1; a cap of
  // 50 gives 20 ms.
  auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / impl_->frame_cap));
  auto now = Clock::now();
  // The first frame, and the first after a long stall, is shown at once: pacing starts from it
  // rather than racing to catch up.
  if (impl_->next_frame < now - period) {
    impl_->next_frame = now + period;
    return;
  }
  // The deadline moves on from the last deadline, not from now, so small delays do not add up.
  // With a 20 ms period and a deadline of 100, swaps at 110 and at 118 both sleep until 120; one
  // at 121 is over a period late and restarts pacing above, with 141 as the deadline.
  impl_->next_frame += period;
  std::this_thread::sleep_until(impl_->next_frame);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

bool Window::has_focus() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Zero and negative caps both become 0, which swap treats as no waiting. Clearing the deadline
// keeps the next frame from being timed by the old period.
void Window::set_frame_cap(int fps) {
  impl_->frame_cap = fps > 0 ? fps : 0;
  impl_->next_frame = Clock::time_point::min();
}

int Window::frame_cap() const {
  return impl_->frame_cap;
}

void Window::set_vsync(bool on) {
  // Drivers that refuse a swap interval leave pacing to the frame cap.
  impl_->vsync = on && SDL_GL_SetSwapInterval(1) == 0;
  if (!impl_->vsync) SDL_GL_SetSwapInterval(0);
  impl_->next_frame = Clock::time_point::min();
}

bool Window::vsync() const {
  return impl_->vsync;
}

void Window::set_fullscreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::set_window_size(glm::ivec2 size) {
  SDL_SetWindowSize(impl_->window, size.x, size.y);
  if (!fullscreen())
    SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

glm::ivec2 Window::window_size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::screen_size() const {
  SDL_Rect r{};
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) return {0, 0};
  return {r.w, r.h};
}

bool Window::fullscreen() const {
  // The desktop-fullscreen value includes SDL's plain fullscreen bit, so either mode counts.
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::set_title(std::string_view title) {
  // SDL wants a null-terminated string, which a string_view does not promise.
  SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

std::string Window::video_driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void Window::set_raw_event_listener(RawEventListener listener) {
  // An empty function removes the listener; poll_events tests for that before calling it.
  impl_->raw_listener = std::move(listener);
}

void* Window::native_handle() const {
  return impl_->window;
}
void* Window::gl_context() const {
  return impl_->context;
}

}  // namespace skycar::render
