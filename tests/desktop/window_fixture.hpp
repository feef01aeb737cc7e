#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/input/install_input.hpp"
#include "platform/render/desktop/desktop_front_end.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/world/audio_system.hpp"
#include "support/world_fixture.hpp"
#include "test_scene.hpp"

namespace skycar::desktop {

inline constexpr glm::ivec2 kShotSize{640, 360};  // half the reference canvas

// Keeps the video system and its GL driver loaded for the rest of the test program once a
// window has opened: a driver unloaded before exit leaves its one-time allocations looking
// leaked to the leak checker, and reloading it for every test is slow.
inline void keep_video_loaded() {
  static const bool kept =
      SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)kept;
}

// Without a display, windows are drawn offscreen; sound goes nowhere.
inline void prefer_offscreen_without_display() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A small hidden window on a world (engine, input and audio only) showing the test scene. A machine
// with no usable GL at all skips the test.
class WindowTest : public ::testing::Test, public skycar::testing::WorldFixture {
 protected:
  void SetUp() override {
    prefer_offscreen_without_display();
    input::install_input(world());
    install_audio(world());
    scene(kTestScene, build_test_scene);
    try {
      front_ = std::make_unique<DesktopFrontEnd>(world(), options());
    } catch (const std::runtime_error& first) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a display that is set but unreachable
      try {
        front_ = std::make_unique<DesktopFrontEnd>(world(), options());
      } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no window: " << first.what() << "; " << e.what();
      }
    }
    keep_video_loaded();
    load(kTestScene);
  }
  void TearDown() override { front_.reset(); }

  virtual DesktopOptions options() {
    DesktopOptions o;
    o.window.size = kShotSize;
    o.window.hidden = true;
    o.window.vsync = false;
    o.window.frame_cap = 0;
    o.window.msaa_samples = 0;
    o.audio = false;
    return o;
  }

  render::Image shot() { return front_->capture(); }

  std::unique_ptr<DesktopFrontEnd> front_;
};

}  // namespace skycar::desktop
