/*
 * Builds the options screen and the player notice strip, and turns controls.json into the
 * KeyBindings service. options.json fills the defaults and limits of an OptionsPanel; the widgets
 * are then laid out on one card, settings on the left and key bindings on the right. Buttons name
 * an OptionsPanel operation as text, and the panel receives handles to the widgets whose state it
 * manages. Bindings and options have to be loaded before the columns, which take their rows and
 * slider ranges from them.
 */
#include "content/options_screen.hpp"

#include <memory>
#include <string>

#include "common/options_panel.hpp"
#include "common/player_notice.hpp"
#include "content/asset_reader.hpp"
#include "content/assets.hpp"
#include "content/text_catalogues.hpp"
#include "content/ui_builder.hpp"
#include "platform/input/keyboard.hpp"

namespace skycar::content {

namespace {

constexpr const char* kOptions = "OptionsPanel";
constexpr ui::Color kCard{0.05f, 0.08f, 0.15f, 0.97f};
constexpr ui::Color kGrey{0.3f, 0.33f, 0.4f, 1.f};
constexpr ui::Color kSoft{0.82f, 0.86f, 0.93f, 1.f};
constexpr ui::Color kGold{1.f, 0.8f, 0.16f, 1.f};

// A list that is left out counts as empty, so an action may go without "keys" or "pad".
std::vector<std::string> texts(const AssetReader& r) {
  std::vector<std::string> out;
  if (!r.present()) return out;
  for (const AssetReader& item : r.items()) out.push_back(item.text());
  return out;
}

// The text must equal one of the names quality_name gives. The fail call has to leave the
// function, as no value is returned after it.
GraphicsQuality quality_named(const AssetReader& r) {
  for (auto q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
    if (r.text() == quality_name(q)) return q;
  r.fail("expected LOW, MEDIUM or HIGH");
}

// Flags and the language have a fallback for a missing key; the volumes, the sensitivities and the
// opacity are read without one.
void read_options(const Assets& assets, OptionsPanel& p) {
  AssetReader r = read_asset(assets, "options.json");
  p.defaults.music_volume = r["music_volume"].number();
  p.defaults.effects_volume = r["effects_volume"].number();
  p.defaults.invert_climb = r["invert_climb"].flag_or(false);
  p.defaults.camera_sensitivity = r["camera_sensitivity"].number();
  p.defaults.dim_touch_controls = r["dim_touch_controls"].flag_or(false);
  p.defaults.show_frame_rate = r["show_frame_rate"].flag_or(true);
  p.defaults.always_show_touch_controls = r["always_show_touch_controls"].flag_or(false);
  p.defaults.language = r["language"].text_or("");
  p.limits.sensitivity_min = r["sensitivity_min"].number();
  p.limits.sensitivity_max = r["sensitivity_max"].number();
  p.limits.dimmed_opacity = r["dimmed_opacity"].number();
  p.limits.touch_controls = texts(r["touch_controls"]);
  p.defaults.fullscreen = r["fullscreen"].flag_or(false);
  p.defaults.vsync = r["vsync"].flag_or(true);
  p.defaults.quality = quality_named(r["graphics_quality"]);
  for (const AssetReader& size : r["window_sizes"].items()) {
    auto wh = size.items();
    // A size is exactly two integers: [1280, 720] is stored as width 1280 and height 720. The
    // failure is raised on the entry itself, so the error concerns that size and not the whole
    // list.
    if (wh.size() != 2) size.fail("expected [width, height]");
    p.limits.window_sizes.push_back({wh[0].integer(), wh[1].integer()});
  }
  if (p.limits.window_sizes.empty()) r["window_sizes"].fail("needs at least one size");
}

// Only the range is set here, not the value. The slider starts 8 lower than its caption, which
// brings its 26 of height close to the middle of the caption's 40.
ui::Slider& slider_row(UiBuilder& ui, GameObject& card, const std::string& name,
                       const char* caption, float y, float min, float max) {
  ui.label(card, name + "Caption", ui::UiRect::pixels(50, y, 170, 40), caption, 24.f, kSoft,
           ui::TextAlign::Left);
  ui::Slider& s = ui.slider(card, name, ui::UiRect::pixels(230, y + 8, 310, 26), min, max);
  s.fill_color = kGold;
  return s;
}

// The label starts empty, so the caller or the panel has to supply the text.
ui::Button& option_button(UiBuilder& ui, GameObject& card, std::string name, float x, float y,
                          float w, const std::string& operation, ui::Color color = kButtonColor,
                          Value arg = {}) {
  ui::Button& b = ui.button(card, std::move(name), ui::UiRect::pixels(x, y, w, 44), "", kOptions,
                            operation, std::move(arg));
  b.color = color;
  return b;
}

// The switches under the sliders, two a row in this order: one entry an option.
struct Switch {
  const char* name;
  const char* operation;
  // A pointer to member lets one loop store each button in its own field of the panel.
  Ref<ui::Button> OptionsPanel::*field;  // the panel keeps its label; none: a fixed label
  const char* label = "";
  bool wide = false;  // a row of its own, for a long label
};
const Switch kSwitches[] = {
    {"btnFullscreen", "ToggleFullscreen", &OptionsPanel::fullscreenButton},
    {"btnWindowSize", "NextWindowSize", &OptionsPanel::windowSizeButton},
    {"btnVsync", "ToggleVsync", &OptionsPanel::vsyncButton},
    {"btnGraphicsQuality", "NextGraphicsQuality", &OptionsPanel::qualityButton},
    {"btnInvertClimb", "ToggleInvertClimb", &OptionsPanel::invertButton},
    {"btnDimControls", "ToggleDimTouchControls", &OptionsPanel::dimButton},
    {"btnFrameRate", "ToggleFrameRate", &OptionsPanel::frameRateButton},
    {"btnResetControls", "ResetControls", nullptr, "RESET CONTROLS"},
    {"btnTouchControls", "ToggleTouchControls", &OptionsPanel::touchControlsButton, "", true},
};

void settings_column(UiBuilder& ui, GameObject& card, OptionsPanel& p) {
  p.musicSlider = slider_row(ui, card, "optMusicSlider", "MUSIC", 110, 0.f, 1.f);
  p.effectsSlider = slider_row(ui, card, "optEffectsSlider", "EFFECTS", 170, 0.f, 1.f);
  p.sensitivitySlider = slider_row(ui, card, "optSensitivitySlider", "CAMERA", 230,
                                   p.limits.sensitivity_min, p.limits.sensitivity_max);
  int slot = 0;  // half rows
  for (const Switch& sw : kSwitches) {
    // An even slot is the left half of a row and an odd one the right. A wide switch needs both
    // halves, so after an odd number of halves it skips one, as from slot 7 to 8.
    if (sw.wide && slot % 2 == 1) ++slot;
    // Slot 5 is the right half of row 2, at x 300 and y 394. The eight narrow switches fill slots
    // 0 to 7, so the wide one lands in slot 8 at y 498 and ends at 542, above the message at 556.
    // Another row would run into that message.
    float x = slot % 2 == 0 ? 50.f : 300.f, y = 290.f + float(slot / 2) * 52.f;
    ui::Button& b = option_button(ui, card, sw.name, x, y, sw.wide ? 490.f : 240.f, sw.operation,
                                  sw.field ? kButtonColor : kGrey);
    // Reset controls has no field: it keeps the fixed label and the grey colour, and the panel
    // gets no handle to it.
    if (sw.field) p.*sw.field = b;
    b.label = sw.label;
    slot += sw.wide ? 2 : 1;
  }
  p.messageText = ui.label(card, "optionsMessage", ui::UiRect::pixels(50, 556, 490, 72), "", 22.f,
                           kGold, ui::TextAlign::Left);
}

void controls_column(UiBuilder& ui, GameObject& card, OptionsPanel& p,
                     const input::KeyBindings& bindings) {
  ui.label(card, "controlsHeading", ui::UiRect::pixels(590, 64, 600, 36),
           "CONTROLS: click, then press a key or button", 20.f, kSoft, ui::TextAlign::Left);
  float y = 104.f;
  // Rows are 40 high for up to 14 actions and shrink beyond that to stay within 560: 20 actions
  // get 28 each, with buttons 22 high. Counting at least one action avoids a division by zero when
  // there are none.
  const float step =
      std::min(40.f, 560.f / float(std::max<std::size_t>(bindings.actions().size(), 1)));
  for (const auto& a : bindings.actions()) {
    ui.label(card, "bindCaption_" + a.name, ui::UiRect::pixels(590, y, 200, step - 4), a.label,
             20.f, kSoft, ui::TextAlign::Left);
    // The row and both of its buttons carry the action's name, which ties a click on BindKey or
    // BindPad back to the action. The button labels start empty.
    OptionsPanel::BindingRow row{a.name, {}, {}};
    row.keys = ui.button(card, "bindKeys_" + a.name, ui::UiRect::pixels(800, y, 240, step - 6), "",
                         kOptions, "BindKey", Value(a.name));
    row.keys->color = kGrey;
    row.pad = ui.button(card, "bindPad_" + a.name, ui::UiRect::pixels(1050, y, 180, step - 6), "",
                        kOptions, "BindPad", Value(a.name));
    row.pad->color = kGrey;
    p.bindingRows.push_back(std::move(row));
    y += step;
  }
}

}  // namespace

std::shared_ptr<input::KeyBindings> read_key_bindings(const Assets& assets) {
  auto bindings = std::make_shared<input::KeyBindings>();
  AssetReader controls = read_asset(assets, "controls.json");
  AssetReader actions = controls["actions"];
  const auto entries = actions.entries();  // required, checked before "shown" refers to it
  auto add = [&](const std::string& name, const AssetReader& action, std::string label) {
    // The first entry for a name wins. This keeps the pass over all actions at the end from adding
    // the shown ones again, and drops a repeat within "shown".
    if (bindings->find(name)) return;
    std::vector<std::string> keys;
    // Names that canonical_key_name does not know are left out without an error, and the action is
    // added even if no key remains. Pad names are passed on as written.
    for (const std::string& k : texts(action["keys"]))
      if (auto key = input::canonical_key_name(k)) keys.push_back(*key);
    bindings->add_action(name, keys, texts(action["pad"]), std::move(label));
  };
  // The options list the actions named in "shown" first, in its order, with its labels.
  if (controls["shown"].present())
    for (const AssetReader& entry : controls["shown"].items()) {
      auto pair = entry.items();
      if (pair.size() != 2) entry.fail("expected [action, label]");
      std::string name = pair[0].text();
      // Raised on the name inside the pair, so the error points at the wrong word and not at the
      // pair.
      if (!actions[name].present()) pair[0].fail("no such action");
      add(name, actions[name], pair[1].text());
    }
  // Adds the actions that "shown" left out, after the listed ones and with an empty label, so they
  // are bound as well.
  for (const auto& [name, action] : entries) add(name, action, {});
  return bindings;
}

// Bindings already in the world are kept with whatever changes they hold, and controls.json is not
// read again.
void ensure_key_bindings(World& world, const Assets& assets) {
  if (!world.find_service<input::KeyBindings>()) world.own(read_key_bindings(assets));
}

void build_options_screen(World& world, const Assets& assets) {
  ensure_key_bindings(world, assets);
  ensure_translations(world);
  auto& options = world.create_object("Options").add_component<OptionsPanel>();
  // Must come before settings_column, which takes the range of the camera slider from these
  // limits.
  read_options(assets, options);

  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("OptionsCanvas", 30);
  GameObject& panel = ui.panel(canvas, "OptionsPanel", ui::UiRect::fill(), {0.f, 0.f, 0.f, 0.6f},
                               /*active=*/false);
  options.panel = panel;
  GameObject& card =
      ui.panel(panel, "optionsCard", ui::UiRect::centered(0.5f, 0.5f, 1260, 700), kCard);
  ui.label(card, "optionsTitle", ui::UiRect::pixels(50, 14, 500, 56), "OPTIONS", 44.f, kGold,
           ui::TextAlign::Left);
  settings_column(ui, card, options);
  controls_column(ui, card, options, world.service<input::KeyBindings>());
  option_button(ui, card, "btnOptionsBack", 50, 634, 220, "Close", kGrey).label = "BACK";
  // Only the handle is stored and the label stays empty, unlike BACK above, whose text is fixed.
  options.languageButton = option_button(ui, card, "btnLanguage", 300, 18, 240, "NextLanguage");
}

// The strip starts hidden with no text. It is named by the shared constant kPlayerNotice, so a
// lookup by that constant finds it.
void build_player_notice(World& world) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("NoticeCanvas", 40);
  GameObject& strip = ui.panel(canvas, kPlayerNotice, ui::UiRect::centered(0.5f, 0.82f, 760, 64),
                               {0.55f, 0.08f, 0.08f, 0.92f}, /*active=*/false);
  ui.label(strip, "playerNoticeText", ui::UiRect::fill(), "", 28.f);
}

}  // namespace skycar::content
