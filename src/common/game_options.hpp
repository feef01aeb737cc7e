#pragma once

#include <string>
#include <vector>

#include "platform/services/display_settings.hpp"

namespace skycar {

class SettingsStore;
class World;

// The player's options, kept in the settings store. Defaults come from the game's data.
struct GameOptions {
  float music_volume = 0.8f;        // 0..1
  float effects_volume = 1.f;       // 0..1
  bool invert_climb = false;        // up flies down and down flies up
  float camera_sensitivity = 1.f;   // how quickly the following cameras turn, 1 as authored
  bool dim_touch_controls = false;  // on-screen controls drawn faint; they still work
  bool show_frame_rate = true;
  // The window: full screen, its size otherwise, vertical sync and how finely it draws.
  bool fullscreen = false;
  int window_width = 0, window_height = 0;  // 0: as the window opened, until one is chosen
  bool vsync = true;
  GraphicsQuality quality = GraphicsQuality::High;
  bool always_show_touch_controls = false;  // on screen even while playing by keys or pad
  std::string language;  // a catalogue's code ("de"); empty follows the system's locale

  // Stored values over `defaults`.
  static GameOptions load(const SettingsStore& store, const GameOptions& defaults);
  void save(SettingsStore& store) const;
};

// What the options act on and within what range.
struct OptionLimits {
  float sensitivity_min = 0.25f;
  float sensitivity_max = 2.5f;
  float dimmed_opacity = 0.35f;
  std::vector<std::string> touch_controls;  // objects whose buttons are dimmed
  struct Size {
    int width = 0, height = 0;
  };
  std::vector<Size> window_sizes;  // offered in this order
};

// Makes the world sound, look and turn as the options say: the audio volumes, the cameras'
// sensitivity, the frame-rate label, the touch controls' opacity and presence, and the window's
// settings.
void apply_game_options(World& world, const GameOptions& options, const OptionLimits& limits);

// Draws the texts in the chosen language; one the game no longer has falls back to the system's.
void apply_language(World& world, const GameOptions& options);

}  // namespace skycar
