#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/desktop/controls.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/window.hpp"

namespace skycar {
class World;
}

namespace skycar::desktop {

struct DesktopOptions {
  render::WindowOptions window;
  // A script steps the world: the player's keys and clicks are not applied (the window still
  // answers and can be closed), and frames are paced by `window.frame_cap` alone. Otherwise
  // the cap follows the game's target frame rate.
  bool scripted = false;
  bool audio = true;
  ControlsTable controls;
  std::vector<std::filesystem::path> font_files;  // empty: the usual system fonts
  std::filesystem::path screenshot_dir;           // where the screenshot key saves pictures
};

// The game in a window: draws the world and its UI at the end of every frame the world steps,
// plays its sound and hands it the player's keyboard, mouse and gamepad. Opening it adds a
// system to the world that presents each frame; the world must outlive this object.
class DesktopFrontEnd {
 public:
  // Throws std::runtime_error when no window can be opened (no display, no OpenGL 3.3).
  DesktopFrontEnd(World& world, DesktopOptions options);
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Reads the window and the gamepad and gives the game the player's input; call before each
  // frame of an interactive run. A lost focus pauses a running level.
  void process_input();
  // Draws the world as it stands and shows it. Runs by itself at the end of every frame.
  void present();
  // The world as it stands, drawn again and read back (then shown).
  render::Image capture();

  // Blocks until the GPU has drawn everything asked of it so far (benchmarks, timing).
  void finish();

  bool quit_requested() const;
  render::Window& window();
  bool audio_playing() const;
  // The samples a pixel is drawn with: 0 when multisampling is off (always on a software
  // renderer, whatever was asked for).
  int multisample_samples() const;
  // The size the scene was last drawn at: the window's own, or a share of it at a lower
  // graphics quality.
  glm::ivec2 scene_size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skycar::desktop
