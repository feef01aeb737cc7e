#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_options.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/key_bindings.hpp"

namespace skycar {

namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui

// The options screen of the main menu and the pause panel. At start it applies the stored
// options to the scene; while open it follows its sliders, and every change is applied and
// stored at once. Rebinding waits for the next key (or gamepad control) and refuses one that
// another action already uses, saying so.
class OptionsPanel : public Behaviour<OptionsPanel> {
 public:
  static constexpr std::string_view kClassName = "OptionsPanel";
  static void reflect(Reflect<OptionsPanel>& r);

  struct BindingRow {
    std::string action;
    Ref<ui::Button> keys;
    Ref<ui::Button> pad;
  };

  GameOptions defaults;
  OptionLimits limits;
  Ref<GameObject> panel;  // the object named "OptionsPanel"
  Ref<ui::Slider> musicSlider, effectsSlider, sensitivitySlider;
  Ref<ui::Button> fullscreenButton, windowSizeButton, vsyncButton, qualityButton;
  Ref<ui::Button> invertButton, dimButton, frameRateButton, touchControlsButton;
  Ref<ui::Button> languageButton;
  Ref<ui::Text> messageText;
  std::vector<BindingRow> bindingRows;

  void start() override;
  void update() override;

  void Open();
  void Close();
  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);
  void SetCameraSensitivity(float v);
  void ToggleInvertClimb();
  void ToggleDimTouchControls();
  void ToggleFrameRate();
  void ToggleFullscreen();
  void NextWindowSize();  // the next size of the list that the screen holds
  void ToggleVsync();
  void NextGraphicsQuality();
  void ToggleTouchControls();
  // The next of: the system's language, then each language the game has.
  void NextLanguage();
  void BindKey(const std::string& action);
  void BindPad(const std::string& action);
  void ResetControls();

  const GameOptions& options() const { return options_; }
  std::string message() const;
  bool waiting_for_binding() const { return capture_.has_value(); }
  float music_volume() const { return options_.music_volume; }
  float effects_volume() const { return options_.effects_volume; }
  float camera_sensitivity() const { return options_.camera_sensitivity; }
  bool invert_climb() const { return options_.invert_climb; }
  bool dim_touch_controls() const { return options_.dim_touch_controls; }
  bool show_frame_rate() const { return options_.show_frame_rate; }
  bool fullscreen() const { return options_.fullscreen; }
  std::string window_size() const;  // "1280x720"
  bool vsync() const { return options_.vsync; }
  std::string graphics_quality() const { return std::string(quality_name(options_.quality)); }
  bool always_show_touch_controls() const { return options_.always_show_touch_controls; }
  std::string language() const { return options_.language; }

 private:
  struct Capture {
    std::string action;
    input::KeyBindings::Device device;
  };

  input::KeyBindings* bindings() const;
  void load_bindings();
  void save_bindings();
  void changed();
  void show_message(const std::string& text);
  void refresh();
  std::string language_label() const;
  void poll_sliders();
  void follow_window();
  void start_capture(const std::string& action, input::KeyBindings::Device device);
  void finish_capture(const std::string& control);
  void end_capture();

  GameOptions options_;
  std::optional<Capture> capture_;
  bool armed_ = false;  // the wait has seen its first frame
};

// Whether the player asked for climb and dive swapped (false where the scene has no options).
bool climb_inverted(const World& world);

}  // namespace skycar
