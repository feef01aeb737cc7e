/*
 * Tries out the game's data files without building a scene, and holds the plain screen that can
 * show what went wrong. The check runs the real readers and drops what they return; the first one
 * to throw ends it, so one error is reported at a time. The screen's texts are in the code and it
 * reads no data file itself.
 */
#include "content/game_data_check.hpp"

#include "content/asset_reader.hpp"
#include "content/city.hpp"
#include "content/enemy_combat.hpp"
#include "content/game_sounds.hpp"
#include "content/levels.hpp"
#include "content/menu_data.hpp"
#include "content/options_screen.hpp"
#include "content/ui_builder.hpp"
#include "content/vehicles.hpp"
#include "platform/core/engine.hpp"

namespace skycar::content {

void check_game_data(const Assets& assets) {
  assets.json("options.json");
  read_key_bindings(assets);
  read_menu(read_asset(assets, "menu.json"));
  check_enemy_combat(assets);
  AssetReader index = read_asset(assets, "levels/index.json");
  std::vector<AssetReader> levels = index["levels"].items();
  // The free mode stands beside the list in the index, not in it; added here, its level gets the
  // same two checks as the others.
  levels.push_back(index["free_mode"]);
  for (const AssetReader& level : levels) {
    check_level_data(level.text(), assets.json(level.text()));
    check_level_enemies(assets, level.text());
  }
  read_city(read_asset(assets, "city.json"));
  read_vehicles(assets);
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
