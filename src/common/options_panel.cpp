/*
 * Runs the options screen: it holds the current GameOptions, changes them from buttons and
 * sliders, and rebinds controls. The setters, toggles and "next" methods edit options_ and end in
 * changed(), which stores, applies and redraws. update() does the polling: it picks up dragged
 * sliders and a full-screen switch made on the window, then serves a running wait for a key or
 * gamepad control. That wait lives in capture_, opened by start_capture() and closed by
 * end_capture(), which also tells KeyBindings to stop capturing. Bindings are stored apart from
 * the options, one entry for each action and device.
 */
#include "common/options_panel.hpp"

#include <algorithm>
#include <cmath>

#include "common/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/translations.hpp"

namespace skycar {

namespace {

using Device = input::KeyBindings::Device;

// The action "up" gives "bindKeys_up" and "bindPad_up". Action names are therefore part of the
// stored format, and renaming one loses its saved controls.
std::string stored_key(Device device, const std::string& action) {
  return (device == Device::Keys ? "bindKeys_" : "bindPad_") + action;
}

std::string on_off(const char* what, bool on) {
  return std::string(what) + (on ? ": ON" : ": OFF");
}

// An empty reference is skipped, so a scene may leave out buttons it does not offer.
void set_label(const Ref<ui::Button>& button, std::string text) {
  if (ui::Button* b = button.get()) b->label = std::move(text);
}

void set_slider(const Ref<ui::Slider>& slider, float v) {
  if (ui::Slider* s = slider.get()) s->set_value(v);
}

}  // namespace

// The quoted names are registered separately from the C++ ones (compare "waitingForBinding" with
// waiting_for_binding), so a C++ rename must leave them as they are.
void OptionsPanel::reflect(Reflect<OptionsPanel>& r) {
  r.method("Open", &OptionsPanel::Open)
      .method("Close", &OptionsPanel::Close)
      .method("SetMusicVolume", &OptionsPanel::SetMusicVolume)
      .method("SetEffectsVolume", &OptionsPanel::SetEffectsVolume)
      .method("SetCameraSensitivity", &OptionsPanel::SetCameraSensitivity)
      .method("ToggleInvertClimb", &OptionsPanel::ToggleInvertClimb)
      .method("ToggleDimTouchControls", &OptionsPanel::ToggleDimTouchControls)
      .method("ToggleFrameRate", &OptionsPanel::ToggleFrameRate)
      .method("ToggleFullscreen", &OptionsPanel::ToggleFullscreen)
      .method("NextWindowSize", &OptionsPanel::NextWindowSize)
      .method("ToggleVsync", &OptionsPanel::ToggleVsync)
      .method("NextGraphicsQuality", &OptionsPanel::NextGraphicsQuality)
      .method("ToggleTouchControls", &OptionsPanel::ToggleTouchControls)
      .method("NextLanguage", &OptionsPanel::NextLanguage)
      .method("BindKey", &OptionsPanel::BindKey)
      .method("BindPad", &OptionsPanel::BindPad)
      .method("ResetControls", &OptionsPanel::ResetControls)
      .method("message", &OptionsPanel::message)
      .method("waitingForBinding", &OptionsPanel::waiting_for_binding)
      .property("musicVolume", &OptionsPanel::music_volume)
      .property("effectsVolume", &OptionsPanel::effects_volume)
      .property("cameraSensitivity", &OptionsPanel::camera_sensitivity)
      .property("invertClimb", &OptionsPanel::invert_climb)
      .property("dimTouchControls", &OptionsPanel::dim_touch_controls)
      .property("showFrameRate", &OptionsPanel::show_frame_rate)
      .property("fullscreen", &OptionsPanel::fullscreen)
      .property("windowSize", &OptionsPanel::window_size)
      .property("vsync", &OptionsPanel::vsync)
      .property("graphicsQuality", &OptionsPanel::graphics_quality)
      .property("alwaysShowTouchControls", &OptionsPanel::always_show_touch_controls)
      .property("language", &OptionsPanel::language);
}

// Looked up afresh on each call and null when the world has no bindings, so callers test the
// result.
input::KeyBindings* OptionsPanel::bindings() const {
  return world().find_service<input::KeyBindings>();
}

// refresh() comes last because it shows the results of the other steps: the stored bindings on the
// rows, and the language that the translations settled on.
void OptionsPanel::start() {
  options_ = GameOptions::load(world().service<SettingsStore>(), defaults);
  load_bindings();
  apply_game_options(world(), options_, limits);
  refresh();
}

void OptionsPanel::update() {
  poll_sliders();
  follow_window();
  if (!capture_) return;
  auto* keyboard = world().find_service<input::Keyboard>();
  std::vector<std::string> down = keyboard ? keyboard->keys_down() : std::vector<std::string>{};
  // Tested before the device is considered, so Escape also cancels a wait for a gamepad control
  // and is never itself taken as the new key.
  if (std::find(down.begin(), down.end(), "Escape") != down.end()) {
    end_capture();
    show_message("Nothing changed");
    return;
  }
  // Gamepad controls come through KeyBindings, not the keyboard. While waiting for one, keys other
  // than Escape are ignored, and with nothing offered the wait goes on next frame.
  if (capture_->device == Device::Pad) {
    if (auto offered = bindings() ? bindings()->take_offered_pad() : std::nullopt)
      finish_capture(*offered);
    return;
  }
  // The key that pressed the focused button is still going down when the wait begins.
  if (!armed_) {
    // Return is dropped in the first frame of the wait only; from the second frame on it can be
    // bound like another key.
    armed_ = true;
    std::erase(down, "Return");
  }
  // With several keys down at once, the first in the keyboard's list is taken.
  if (!down.empty()) finish_capture(down.front());
}

void OptionsPanel::Open() {
  set_shown(panel, true);
  show_message("");
  refresh();
}

// Ends a running wait first; otherwise the next key pressed after closing would still be taken as
// a binding. The store is flushed here once, rather than at each slider step.
void OptionsPanel::Close() {
  end_capture();
  set_shown(panel, false);
  world().service<SettingsStore>().flush();
}

void OptionsPanel::SetMusicVolume(float v) {
  options_.music_volume = std::clamp(v, 0.f, 1.f);
  changed();
}

void OptionsPanel::SetEffectsVolume(float v) {
  options_.effects_volume = std::clamp(v, 0.f, 1.f);
  changed();
}

void OptionsPanel::SetCameraSensitivity(float v) {
  options_.camera_sensitivity = std::clamp(v, limits.sensitivity_min, limits.sensitivity_max);
  changed();
}

void OptionsPanel::ToggleInvertClimb() {
  options_.invert_climb = !options_.invert_climb;
  changed();
}

void OptionsPanel::ToggleDimTouchControls() {
  options_.dim_touch_controls = !options_.dim_touch_controls;
  changed();
}

void OptionsPanel::ToggleFrameRate() {
  options_.show_frame_rate = !options_.show_frame_rate;
  changed();
}

void OptionsPanel::ToggleFullscreen() {
  options_.fullscreen = !options_.fullscreen;
  changed();
}

// Starts from the current size and tries the list round once. With three sizes and the second one
// current, start is 1 and the indexes tried are 2, 0, then 1 itself. If the current size is not
// listed, start is the last index, so the first entry is tried first. An empty list makes that
// index wrap around, but the loop then runs zero times and never uses it.
void OptionsPanel::NextWindowSize() {
  const auto& sizes = limits.window_sizes;
  const DisplaySettings* display = world().find_service<DisplaySettings>();
  auto fits = [&](const OptionLimits::Size& s) {
    // Without display settings there is no screen to measure against, so each size is accepted.
    return !display || display->fits(s.width, s.height);
  };
  // Compared as text through window_size(), so before a size is chosen the search starts from the
  // window's own size. "AUTO" matches no entry.
  const std::string now = window_size();
  auto current = std::find_if(sizes.begin(), sizes.end(), [&](const OptionLimits::Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) == now;
  });
  std::size_t start =
      current == sizes.end() ? sizes.size() - 1 : std::size_t(current - sizes.begin());
  for (std::size_t step = 1; step <= sizes.size(); ++step) {
    const OptionLimits::Size& next = sizes[(start + step) % sizes.size()];
    // If no size fits, the loop runs out and the options stay unchanged and unsaved.
    if (!fits(next)) continue;
    options_.window_width = next.width;
    options_.window_height = next.height;
    // A size is seen in a window: choosing one leaves full screen.
    options_.fullscreen = false;
    changed();
    return;
  }
}

void OptionsPanel::ToggleVsync() {
  options_.vsync = !options_.vsync;
  changed();
}

void OptionsPanel::NextGraphicsQuality() {
  // Cycles 0, 1, 2, 0. The 3 must agree with the 0 to 2 range that GameOptions::load() clamps to.
  options_.quality = static_cast<GraphicsQuality>((static_cast<int>(options_.quality) + 1) % 3);
  changed();
}

// The chosen size, or the window's own before one is chosen ("AUTO" without a window).
std::string OptionsPanel::window_size() const {
  int w = options_.window_width, h = options_.window_height;
  // One missing side is enough to treat the size as not chosen, so a half-set pair is never shown.
  if (w <= 0 || h <= 0) {
    const DisplaySettings* display = world().find_service<DisplaySettings>();
    if (!display || display->shown_width <= 0) return "AUTO";
    w = display->shown_width;
    h = display->shown_height;
  }
  return std::to_string(w) + "x" + std::to_string(h);
}

void OptionsPanel::ToggleTouchControls() {
  options_.always_show_touch_controls = !options_.always_show_touch_controls;
  changed();
}

void OptionsPanel::NextLanguage() {
  const auto* texts = world().find_service<ui::Translations>();
  // The empty code stands first and means the system's language. With codes "de" and "fr" the
  // button goes from empty to "de", "fr" and back to empty.
  std::vector<std::string> choices{""};
  if (texts)
    for (const std::string& code : texts->codes()) choices.push_back(code);
  auto at = std::find(choices.begin(), choices.end(), options_.language);
  // A stored code that is no longer among the choices goes back to the first one, as the last
  // choice does. The end test must come before at + 1 is formed.
  options_.language = at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
  changed();
}

void OptionsPanel::BindKey(const std::string& action) {
  start_capture(action, Device::Keys);
}

void OptionsPanel::BindPad(const std::string& action) {
  start_capture(action, Device::Pad);
}

void OptionsPanel::ResetControls() {
  // A wait still open would otherwise take the next key and change the controls just reset.
  end_capture();
  if (input::KeyBindings* b = bindings()) b->reset_to_defaults();
  save_bindings();
  show_message("Controls reset");
  refresh();
}

std::string OptionsPanel::message() const {
  ui::Text* text = messageText.get();
  return text ? text->text() : std::string{};
}

// Saves, applies, then redraws. The redraw has to follow the applying, since the language label
// reads what the translations now use. It also sets the sliders to the new values, so
// poll_sliders() finds no difference next frame.
void OptionsPanel::changed() {
  options_.save(world().service<SettingsStore>());
  apply_game_options(world(), options_, limits);
  refresh();
}

// An empty text clears the label and is not logged.
void OptionsPanel::show_message(const std::string& text) {
  if (ui::Text* t = messageText.get()) t->set_text(text);
  if (!text.empty()) world().log().info("Options: " + text);
}

// Labels and sliders show what is set now.
void OptionsPanel::refresh() {
  set_slider(musicSlider, options_.music_volume);
  set_slider(effectsSlider, options_.effects_volume);
  set_slider(sensitivitySlider, options_.camera_sensitivity);
  set_label(invertButton, on_off("INVERT CLIMB", options_.invert_climb));
  set_label(dimButton, on_off("DIM CONTROLS", options_.dim_touch_controls));
  set_label(frameRateButton, on_off("FRAME RATE", options_.show_frame_rate));
  set_label(fullscreenButton, on_off("FULL SCREEN", options_.fullscreen));
  set_label(windowSizeButton, "WINDOW: " + window_size());
  set_label(vsyncButton, on_off("VSYNC", options_.vsync));
  set_label(qualityButton, "GRAPHICS: " + graphics_quality());
  set_label(touchControlsButton, options_.always_show_touch_controls
                                     ? "ON-SCREEN CONTROLS: ALWAYS"
                                     : "ON-SCREEN CONTROLS: ON CLICK");
  set_label(languageButton, language_label());
  input::KeyBindings* b = bindings();
  // A row whose action is unknown, or a world without bindings, gets empty labels instead of
  // keeping old ones.
  for (const BindingRow& row : bindingRows) {
    const input::KeyBindings::Action* a = b ? b->find(row.action) : nullptr;
    set_label(row.keys, a ? input::join_controls(a->keys) : "");
    set_label(row.pad, a ? input::join_controls(a->pad) : "");
  }
}

// "LANGUAGE: Deutsch", or "LANGUAGE: AUTO (English)" while the system's locale chooses.
std::string OptionsPanel::language_label() const {
  const auto* texts = world().find_service<ui::Translations>();
  const ui::Translations::Language* current = texts ? texts->find(texts->language()) : nullptr;
  // "?" appears when there are no translations or their current language has no entry.
  std::string name = current ? current->name : "?";
  return "LANGUAGE: " + (options_.language.empty() ? "AUTO (" + name + ")" : name);
}

// A slider the player dragged moves its option; one set from here already matches.
void OptionsPanel::poll_sliders() {
  auto moved = [](const Ref<ui::Slider>& s, float current) {
    // The tolerance absorbs float rounding, which would otherwise save and apply the options each
    // frame. With the option at 0.8, a slider at 0.80005 is ignored and one at 0.81 is taken.
    return s && std::abs(s->value() - current) > 1e-4f;
  };
  if (moved(musicSlider, options_.music_volume)) SetMusicVolume(musicSlider->value());
  if (moved(effectsSlider, options_.effects_volume)) SetEffectsVolume(effectsSlider->value());
  if (moved(sensitivitySlider, options_.camera_sensitivity))
    SetCameraSensitivity(sensitivitySlider->value());
}

// Full screen switched on the window itself (F11) is the player's choice too.
void OptionsPanel::follow_window() {
  const DisplaySettings* display = world().find_service<DisplaySettings>();
  // ToggleFullscreen() does not get undone here: changed() writes the new choice into
  // DisplaySettings at once, so both sides agree by the next update. A difference therefore comes
  // from the window's side.
  if (!display || display->fullscreen == options_.fullscreen) return;
  options_.fullscreen = display->fullscreen;
  changed();
}

// An unknown action is refused before anything is touched, so a wait already running goes on. A
// valid one replaces the running wait.
void OptionsPanel::start_capture(const std::string& action, Device device) {
  input::KeyBindings* b = bindings();
  if (!b || !b->find(action)) {
    show_message("There is no action " + action);
    return;
  }
  capture_ = Capture{action, device};
  armed_ = false;
  b->set_capturing(device);
  // The result is thrown away on purpose: a control offered before this wait began must not answer
  // it.
  b->take_offered_pad();
  show_message(std::string(device == Device::Keys ? "Press a key" : "Press a gamepad button") +
               " for " + b->find(action)->label + " (Escape cancels)");
}

// Needs a running wait, since it reads capture_ without testing it. The wait ends whether or not
// the binding is accepted; after a refusal the player has to press the row's button again.
void OptionsPanel::finish_capture(const std::string& control) {
  // Copied because end_capture() clears capture_, while the action and device are still needed
  // below.
  Capture c = *capture_;
  end_capture();
  input::KeyBindings* b = bindings();
  if (!b) return;
  if (auto refused = b->bind(c.action, c.device, control)) {
    show_message(*refused);
    return;
  }
  // Reached only when bind() raised no objection, so a refused control is never stored.
  save_bindings();
  const input::KeyBindings::Action* a = b->find(c.action);
  show_message(a->label + ": " + input::join_controls(c.device == Device::Keys ? a->keys : a->pad));
  refresh();
}

// May be called with no wait running, as Close() and ResetControls() do; it then just confirms
// that nothing is being captured.
void OptionsPanel::end_capture() {
  capture_.reset();
  if (input::KeyBindings* b = bindings()) b->set_capturing(std::nullopt);
}

// Stored lists over the data's; a key the keyboard does not know is dropped.
void OptionsPanel::load_bindings() {
  input::KeyBindings* b = bindings();
  if (!b) return;
  const SettingsStore& store = world().service<SettingsStore>();
  // Loops over a copy of the actions, because set() below changes the bindings during the loop.
  for (const auto& a : std::vector(b->actions())) {
    for (Device d : {Device::Keys, Device::Pad}) {
      std::string key = stored_key(d, a.name);
      // Without a stored entry the list from the game's data stays, which keeps actions usable
      // that were added after the player last saved.
      if (!store.has_key(key)) continue;
      std::vector<std::string> controls;
      for (const std::string& c : input::split_controls(store.get_string(key, ""))) {
        if (d == Device::Pad) {
          // Gamepad names are taken as stored; only keyboard names are brought to their canonical
          // form.
          controls.push_back(c);
        } else if (auto k = input::canonical_key_name(c)) {
          controls.push_back(*k);
        }
      }
      b->set(a.name, d, std::move(controls));
    }
  }
}

// Writes both lists of each action, including those the player never changed. From then on
// load_bindings() finds an entry for each and prefers it to the data's list.
void OptionsPanel::save_bindings() {
  input::KeyBindings* b = bindings();
  if (!b) return;
  SettingsStore& store = world().service<SettingsStore>();
  for (const auto& a : b->actions()) {
    store.set_string(stored_key(Device::Keys, a.name), input::join_controls(a.keys));
    store.set_string(stored_key(Device::Pad, a.name), input::join_controls(a.pad));
  }
}

// Reads the first panel found in the world. Until that panel's start() has loaded the stored
// options, it answers with GameOptions' initial value, false.
bool climb_inverted(const World& world) {
  const OptionsPanel* p = world.find_first<OptionsPanel>();
  return p && p->options().invert_climb;
}

}  // namespace skycar
