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

std::vector<std::string> texts(const AssetReader& r) {
  std::vector<std::string> out;
  if (!r.present()) return out;
  for (const AssetReader& item : r.items()) out.push_back(item.text());
  return out;
}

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
}

ui::Slider& slider_row(UiBuilder& ui, GameObject& card, const std::string& name,
                       const char* caption, float y, float min, float max) {
  ui.label(card, name + "Caption", ui::UiRect::pixels(50, y, 170, 40), caption, 24.f, kSoft,
           ui::TextAlign::Left);
  ui::Slider& s = ui.slider(card, name, ui::UiRect::pixels(230, y + 8, 310, 26), min, max);
  s.fill_color = kGold;
  return s;
}

ui::Button& option_button(UiBuilder& ui, GameObject& card, std::string name, float x, float y,
                          float w, const std::string& operation, ui::Color color = kButtonColor,
                          Value arg = {}) {
  ui::Button& b = ui.button(card, std::move(name), ui::UiRect::pixels(x, y, w, 46), "", kOptions,
                            operation, std::move(arg));
  b.color = color;
  return b;
}

void settings_column(UiBuilder& ui, GameObject& card, OptionsPanel& p) {
  p.musicSlider = slider_row(ui, card, "optMusicSlider", "MUSIC", 110, 0.f, 1.f);
  p.effectsSlider = slider_row(ui, card, "optEffectsSlider", "EFFECTS", 170, 0.f, 1.f);
  p.sensitivitySlider = slider_row(ui, card, "optSensitivitySlider", "CAMERA", 230,
                                   p.limits.sensitivity_min, p.limits.sensitivity_max);
  p.invertButton = option_button(ui, card, "btnInvertClimb", 50, 300, 490, "ToggleInvertClimb");
  p.dimButton = option_button(ui, card, "btnDimControls", 50, 360, 490, "ToggleDimTouchControls");
  p.frameRateButton = option_button(ui, card, "btnFrameRate", 50, 420, 490, "ToggleFrameRate");
  option_button(ui, card, "btnResetControls", 50, 480, 490, "ResetControls", kGrey).label =
      "RESET CONTROLS";
  p.touchControlsButton =
      option_button(ui, card, "btnTouchControls", 50, 540, 490, "ToggleTouchControls");
  p.messageText = ui.label(card, "optionsMessage", ui::UiRect::pixels(50, 590, 490, 40), "", 22.f,
                           kGold, ui::TextAlign::Left);
}

void controls_column(UiBuilder& ui, GameObject& card, OptionsPanel& p,
                     const input::KeyBindings& bindings) {
  ui.label(card, "controlsHeading", ui::UiRect::pixels(590, 64, 600, 36),
           "CONTROLS: click, then press a key or button", 20.f, kSoft, ui::TextAlign::Left);
  float y = 104.f;
  const float step =
      std::min(40.f, 560.f / float(std::max<std::size_t>(bindings.actions().size(), 1)));
  for (const auto& a : bindings.actions()) {
    ui.label(card, "bindCaption_" + a.name, ui::UiRect::pixels(590, y, 200, step - 4), a.name, 20.f,
             kSoft, ui::TextAlign::Left);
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
  for (const auto& [name, action] : read_asset(assets, "controls.json")["actions"].entries()) {
    std::vector<std::string> keys;
    for (const std::string& k : texts(action["keys"]))
      if (auto key = input::canonical_key_name(k)) keys.push_back(*key);
    bindings->add_action(name, keys, texts(action["pad"]));
  }
  return bindings;
}

void ensure_key_bindings(World& world, const Assets& assets) {
  if (!world.find_service<input::KeyBindings>()) world.own(read_key_bindings(assets));
}

void build_options_screen(World& world, const Assets& assets) {
  ensure_key_bindings(world, assets);
  ensure_translations(world);
  auto& options = world.create_object("Options").add_component<OptionsPanel>();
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
  options.languageButton = option_button(ui, card, "btnLanguage", 300, 18, 240, "NextLanguage");
}

void build_player_notice(World& world) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("NoticeCanvas", 40);
  GameObject& strip = ui.panel(canvas, kPlayerNotice, ui::UiRect::centered(0.5f, 0.82f, 760, 64),
                               {0.55f, 0.08f, 0.08f, 0.92f}, /*active=*/false);
  ui.label(strip, "playerNoticeText", ui::UiRect::fill(), "", 28.f);
}

}  // namespace skycar::content
