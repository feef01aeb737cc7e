#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/window.hpp"

namespace skycar::render {

inline constexpr glm::ivec2 kTestSize{320, 180};
inline constexpr glm::vec4 kSky{0.4f, 0.6f, 0.9f, 1.f};

// Keeps the video system and its GL driver loaded for the rest of the test program once a
// window has opened: reloading the driver for every test is slow, and a driver unloaded before
// exit leaves its one-time allocations looking leaked to the leak checker.
inline void keep_video_loaded() {
  static const bool kept =
      SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)kept;
}

// A small hidden window with exact colours (no multisampling, no vsync). Without a display it
// renders offscreen; a machine with no usable GL at all skips the test.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    WindowOptions options;
    options.size = kTestSize;
    options.vsync = false;
    options.frame_cap = 0;
    options.msaa_samples = 0;
    options.hidden = true;
    try {
      window_ = std::make_unique<Window>(options);
    } catch (const std::runtime_error& first) {
      // A display that is set but unreachable: try once more without it.
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      try {
        window_ = std::make_unique<Window>(options);
      } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no window: " << first.what() << "; " << e.what();
      }
    }
    keep_video_loaded();
    renderer_ = std::make_unique<Renderer>();
  }

  // Clears to the sky, runs `draw`, reads the picture back and presents it.
  Image frame(const std::function<void()>& draw) {
    renderer_->begin_frame(window_->size(), kSky);
    draw();
    Image image = read_back_buffer(window_->size());
    window_->swap();
    return image;
  }

  View main_view(Camera camera = {}) const {
    View view;
    view.camera = camera;
    view.viewport = Viewport::full(window_->size());
    return view;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace skycar::render
