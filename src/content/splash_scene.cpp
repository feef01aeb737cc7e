/*
 * Fills a world with the splash scene: the state objects first, then the ads keeper, the title
 * screen and the loader. Each object's work is done by its components, so the order here only
 * fixes what already exists when the next one is created.
 */
#include "content/splash_scene.hpp"

#include "content/ads_content.hpp"
#include "content/ui_builder.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/splash_loaders.hpp"
#include "platform/core/engine.hpp"
#include "state/game_data.hpp"
#include "state/game_state_handler.hpp"

namespace skycar::content {

namespace {

void splash_screen(World& world) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("SplashCanvas");
  GameObject& back =
      ui.panel(canvas, "splashBackground", ui::UiRect::fill(), {0.04f, 0.06f, 0.12f, 1.f});
  // Title and subtitle centres sit 0.08 above and below the middle of the background.
  ui.label(back, "splashTitle", ui::UiRect::centered(0.5f, 0.42f, 900.f, 120.f), "SKYCAR", 110.f,
           kAccentColor);
  ui.label(back, "splashSubtitle", ui::UiRect::centered(0.5f, 0.58f, 900.f, 50.f),
           "FLYING CAR CITY WARS", 34.f);
}

}  // namespace

void build_splash_scene(World& world) {
  world.create_object("GameStateHandler").add_component<GameStateHandler>();
  world.create_object("GameData").add_component<GameData>();
  // The reward routine's object survives; coming back here must not add another.
  if (!world.find_first<DataHandler>())
    world.create_object("DataHandler").add_component<DataHandler>();
  build_ads_keeper(world);
  splash_screen(world);
  // Created last, so the state objects and the screen exist before the loader does.
  world.create_object("SplashScreenLoader").add_component<SplashScreenLoader>();
}

}  // namespace skycar::content
