/*
 * Carries the player's options between the settings store and the running scene. load() reads each
 * field over the given defaults and brings the volumes, window size and quality into range; save()
 * writes the fields back under the same keys. apply_game_options() pushes a set of options into
 * the parts the world has: audio, cameras, frame-rate label, touch controls, display settings and
 * translations. No state is kept here between calls, so a caller that changes an option has to
 * save and apply it itself.
 */
#include "common/game_options.hpp"

#include <algorithm>

#include "common/frame_rate_label.hpp"
#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/touch_only.hpp"
#include "platform/ui/translations.hpp"
#include "platform/world/audio_system.hpp"
#include "platform/world/follow_camera.hpp"

namespace skycar {

namespace {

// load() and save() share these names. Changing one orphans the value players have stored under
// it, and they get the default back.
constexpr const char* kMusic = "optionMusicVolume";
constexpr const char* kEffects = "optionEffectsVolume";
constexpr const char* kInvert = "optionInvertClimb";
constexpr const char* kSensitivity = "optionCameraSensitivity";
constexpr const char* kDim = "optionDimTouchControls";
constexpr const char* kFrameRate = "optionShowFrameRate";
constexpr const char* kFullscreen = "optionFullscreen";
constexpr const char* kWindowWidth = "optionWindowWidth";
constexpr const char* kWindowHeight = "optionWindowHeight";
constexpr const char* kVsync = "optionVsync";
constexpr const char* kQuality = "optionGraphicsQuality";
constexpr const char* kTouchControls = "optionAlwaysShowTouchControls";
constexpr const char* kLanguage = "optionLanguage";

float unit(float v) {
  return std::clamp(v, 0.f, 1.f);
}

// Sets the opacity outright instead of scaling it, so applying the options repeatedly does not
// make the controls fainter each time.
void dim_below(GameObject& object, float opacity) {
  for (auto* b : object.get_components_in_children<ui::Button>(true)) b->opacity = opacity;
  for (auto* b : object.get_components_in_children<input::HoldButton>(true)) b->opacity = opacity;
}

// Also the cameras of vehicle forms not in use yet.
template <class Camera>
void set_sensitivity(World& world, float sensitivity) {
  for (const auto& o : world.objects())
    for (Camera* c : o->get_components<Camera>()) c->sensitivity = sensitivity;
}

// The window follows these once their revision moves on; unchanged, it is left alone.
void apply_display(World& world, const GameOptions& o) {
  auto& d = world.ensure<DisplaySettings>();
  // A change to an unrelated option, such as a volume, comes through here as well. Without this
  // comparison each of them would raise the revision and make the window act again.
  if (d.fullscreen == o.fullscreen && d.width == o.window_width && d.height == o.window_height &&
      d.vsync == o.vsync && d.quality == o.quality)
    return;
  d.fullscreen = o.fullscreen;
  d.width = o.window_width;
  d.height = o.window_height;
  d.vsync = o.vsync;
  d.quality = o.quality;
  ++d.revision;
}

}  // namespace

GameOptions GameOptions::load(const SettingsStore& store, const GameOptions& defaults) {
  GameOptions o;
  o.music_volume = unit(store.get_float(kMusic, defaults.music_volume));
  o.effects_volume = unit(store.get_float(kEffects, defaults.effects_volume));
  o.invert_climb = store.get_int(kInvert, defaults.invert_climb) != 0;
  // Not clamped here, because the allowed range belongs to OptionLimits, which load() does not
  // get; apply_game_options() clamps it on use.
  o.camera_sensitivity = store.get_float(kSensitivity, defaults.camera_sensitivity);
  o.dim_touch_controls = store.get_int(kDim, defaults.dim_touch_controls) != 0;
  o.show_frame_rate = store.get_int(kFrameRate, defaults.show_frame_rate) != 0;
  o.fullscreen = store.get_int(kFullscreen, defaults.fullscreen) != 0;
  o.window_width = store.get_int(kWindowWidth, defaults.window_width);
  o.window_height = store.get_int(kWindowHeight, defaults.window_height);
  // 0 by 0 means no size was chosen and must stay so. Once either side is positive both are
  // clamped: a stored 800 by 0 becomes 800 by 240.
  if (o.window_width > 0 || o.window_height > 0) {
    o.window_width = std::clamp(o.window_width, 320, 16384);
    o.window_height = std::clamp(o.window_height, 240, 16384);
  }
  o.vsync = store.get_int(kVsync, defaults.vsync) != 0;
  int quality = store.get_int(kQuality, static_cast<int>(defaults.quality));
  // The clamp comes before the cast, so a stored number outside the enum cannot get in: 7 becomes
  // 2, -1 becomes 0.
  o.quality = static_cast<GraphicsQuality>(std::clamp(quality, 0, 2));
  o.always_show_touch_controls =
      store.get_int(kTouchControls, defaults.always_show_touch_controls) != 0;
  o.language = store.get_string(kLanguage, defaults.language);
  return o;
}

// Only sets values in the store; OptionsPanel::Close() does the flush.
void GameOptions::save(SettingsStore& store) const {
  store.set_float(kMusic, music_volume);
  store.set_float(kEffects, effects_volume);
  store.set_int(kInvert, invert_climb);
  store.set_float(kSensitivity, camera_sensitivity);
  store.set_int(kDim, dim_touch_controls);
  store.set_int(kFrameRate, show_frame_rate);
  store.set_int(kFullscreen, fullscreen);
  store.set_int(kWindowWidth, window_width);
  store.set_int(kWindowHeight, window_height);
  store.set_int(kVsync, vsync);
  store.set_int(kQuality, static_cast<int>(quality));
  store.set_int(kTouchControls, always_show_touch_controls);
  store.set_string(kLanguage, language);
}

void apply_game_options(World& world, const GameOptions& o, const OptionLimits& limits) {
  if (auto* audio = world.find_service<AudioSystem>()) {
    audio->set_music_volume(o.music_volume);
    audio->set_effects_volume(o.effects_volume);
  }
  // Only the local value is clamped; the options passed in keep theirs.
  float sensitivity =
      std::clamp(o.camera_sensitivity, limits.sensitivity_min, limits.sensitivity_max);
  set_sensitivity<CarFollowCamera>(world, sensitivity);
  set_sensitivity<FollowTargetCamera>(world, sensitivity);
  // Switches the object of the label's text, not the label's own component.
  if (FrameRateLabel* label = world.find_first<FrameRateLabel>())
    if (ui::Text* text = label->FPSText.get()) text->game_object().set_active(o.show_frame_rate);
  // With dimming off the controls are set to 1, which brings them back after an earlier dimming.
  float opacity = o.dim_touch_controls ? limits.dimmed_opacity : 1.f;
  for (const std::string& name : limits.touch_controls)
    if (GameObject* object = world.find_object(name)) dim_below(*object, opacity);
  apply_display(world, o);
  ui::TouchControlsView::of(world).set_always_shown(o.always_show_touch_controls);
  apply_language(world, o);
}

// When the language is refused, only the translations fall back to the empty code. The option
// itself keeps the player's code.
void apply_language(World& world, const GameOptions& o) {
  if (auto* texts = world.find_service<ui::Translations>())
    if (!texts->set_language(o.language)) texts->set_language("");
}

}  // namespace skycar
