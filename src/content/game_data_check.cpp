#include "content/game_data_check.hpp"

#include "content/asset_reader.hpp"
#include "content/city.hpp"
#include "content/enemy_combat.hpp"
#include "content/game_sounds.hpp"
#include "content/levels.hpp"
#include "content/options_screen.hpp"
#include "content/ui_builder.hpp"
#include "content/vehicles.hpp"
#include "platform/core/engine.hpp"

namespace skycar::content {

namespace {

// What the menu's builder reads: the coin store's slots and the optional numbers.
void check_menu(const Assets& assets) {
  AssetReader menu = read_asset(assets, "menu.json");
  for (const AssetReader& slot : menu["coin_store"]["slots"].items()) {
    slot["videos"].integer();
    slot["coins"].integer();
  }
  menu["rewarded_coins"].integer_or(0);
  menu["please_wait_seconds"].number_or(0.f);
}

}  // namespace

void check_game_data(const Assets& assets) {
  assets.json("options.json");
  read_key_bindings(assets);
  check_menu(assets);
  AssetReader index = read_asset(assets, "levels/index.json");
  for (const AssetReader& level : index["levels"].items())
    check_level_data(level.text(), assets.json(level.text()));
  check_level_data(index["free_mode"].text(), assets.json(index["free_mode"].text()));
  read_city(read_asset(assets, "city.json"));
  read_vehicles(assets);
  check_enemy_combat(assets);
  AssetReader audio = read_asset(assets, "audio.json");
  GameSounds::read(audio);
  read_music(audio["music"]);
}

void build_data_error_scene(World& world, const std::string& message) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("DataErrorCanvas");
  GameObject& back =
      ui.panel(canvas, "dataErrorBackground", ui::UiRect::fill(), {0.12f, 0.03f, 0.03f, 1.f});
  ui.label(back, "dataErrorTitle", ui::UiRect::centered(0.5f, 0.35f, 1400.f, 80.f),
           "The game's data is broken", 60.f, kAccentColor);
  ui.label(back, "dataErrorMessage", ui::UiRect::centered(0.5f, 0.55f, 1600.f, 200.f), message,
           30.f);
}

}  // namespace skycar::content
