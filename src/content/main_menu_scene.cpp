/*
 * Assembles the main menu scene in code: stores, camera, sky, sounds and the MainMenuScript first,
 * then the canvas and its panels. One MainMenuBuild carries the world, the UI builder, the checked
 * menu numbers and the script through the panel builders. Those builders also talk through the
 * script: one stores its panel there and a later one picks it up, so the order of the calls
 * matters. The small helpers give the panels a common geometry and style.
 */
#include "content/main_menu_scene.hpp"

#include "content/ads_content.hpp"
#include "content/asset_reader.hpp"
#include "content/assets.hpp"
#include "content/game_sounds.hpp"
#include "content/main_menu_parts.hpp"
#include "content/options_screen.hpp"
#include "content/promo_menu.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/dont_destroy.hpp"
#include "frontend/main_menu_script.hpp"
#include "frontend/sound_manager.hpp"
#include "frontend/temp_main_menu_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/world/audio_source.hpp"
#include "state/game_data.hpp"
#include "state/game_state_handler.hpp"

namespace skycar::content {

namespace {

// The stores normally survive from the splash scene; a menu opened on its own brings them.
void ensure_game_state(World& world) {
  // Each store is looked up before it is made, so one that already lives in this world keeps its
  // state and gets no twin.
  if (!GameStateHandler::Instance(world))
    world.create_object("GameStateHandler").add_component<GameStateHandler>();
  if (!GameData::Instance(world)) world.create_object("GameData").add_component<GameData>();
  if (!world.find_first<DataHandler>())
    world.create_object("DataHandler").add_component<DataHandler>();
}

AudioClipPtr click_clip() {
  return AudioClip::tone("click", 1046.f, 0.06f, 0.35f);
}

void sound_keepers(World& world, const AudioClipPtr& click) {
  GameObject& music = world.create_object("BackgroundMusic");
  music.add_component<DontDestroy>();
  auto& bg = music.add_component<AudioSource>(music_clip(world));
  bg.loop = true;
  bg.music = true;
  bg.play_on_awake = true;

  GameObject& sounds = world.create_object("SoundManager");
  auto& manager = sounds.add_component<SoundManager>();
  // Button sounds get a source of their own, apart from the looping music on the other object.
  manager.btnSoundSource = sounds.add_component<AudioSource>();
  manager.btnSoundClip = click;
  manager.btnSoundClip2 = AudioClip::sweep("go", 520.f, 1040.f, 0.25f, 0.35f);
  manager.bgSoundSource = bg;
}

}  // namespace

// Both anchors are the same point, so the box keeps its size and only its position follows the
// parent. From a right or bottom edge the size is subtracted too: BottomRight with 40, 71, 280, 70
// gives left -320 and top -141, and the box ends 40 and 71 short of the corner.
ui::UiRect menu_rect(MenuAnchor a, float x, float y, float w, float h) {
  using A = MenuAnchor;
  float ax = (a == A::TopLeft || a == A::Left || a == A::BottomLeft) ? 0.f
             : (a == A::Top || a == A::Center || a == A::Bottom)     ? 0.5f
                                                                     : 1.f;
  float ay = (a == A::TopLeft || a == A::Top || a == A::TopRight) ? 0.f
             : (a == A::Left || a == A::Center || a == A::Right)  ? 0.5f
                                                                  : 1.f;
  // The exact comparisons hold because ax and ay are only ever set to the literals 0, 0.5 and 1.
  float left = ax == 0.f ? x : ax == 1.f ? -x - w : x - w / 2.f;
  float top = ay == 0.f ? y : ay == 1.f ? -y - h : y - h / 2.f;
  return {{ax, ay}, {ax, ay}, {left, top}, {left + w, top + h}};
}

// The class and operation are plain text, so the compiler does not catch a misspelt one.
ui::Button& menu_button(MainMenuBuild& b, GameObject& parent, std::string name, ui::UiRect rect,
                        std::string label, const char* class_name, std::string operation,
                        ui::Color color, Value arg) {
  ui::Button& button = b.ui.button(parent, std::move(name), rect, std::move(label), class_name,
                                   std::move(operation), std::move(arg));
  button.color = color;
  return button;
}

ui::Text& coin_box(MainMenuBuild& b, GameObject& parent, std::string box_name,
                   std::string label_name, ui::UiRect rect) {
  GameObject& box = b.ui.panel(parent, std::move(box_name), rect, kMenuBar);
  b.ui.coin(box, "coinIcon", ui::UiRect::pixels(10, 10, 36, 36), kMenuGold);
  return b.ui.label(box, std::move(label_name), ui::UiRect::pixels(56, 6, 150, 44), "0", 32.f,
                    kMenuGold, ui::TextAlign::Left);
}

// The card is for adding buttons, while `panel` receives the backdrop, the object to activate: the
// card is its child and shows with it.
GameObject& dialog(MainMenuBuild& b, std::string name, const std::string& title,
                   const std::string& message, GameObject*& panel) {
  GameObject& backdrop =
      b.ui.panel(b.canvas, std::move(name), ui::UiRect::fill(), kMenuBackdrop, false);
  backdrop.get_component<ui::Widget>()->z_order = 20;
  GameObject& card =
      b.ui.panel(backdrop, "dialogCard", menu_rect(MenuAnchor::Center, 0, 0, 560, 300), kMenuCard);
  b.ui.label(card, "dialogTitle", ui::UiRect::pixels(20, 24, 520, 50), title, 38.f, kMenuGold);
  b.ui.label(card, "dialogMessage", ui::UiRect::pixels(30, 90, 500, 90), message, 24.f,
             kMenuSoftText);
  panel = &backdrop;
  return card;
}

GameObject& toast(MainMenuBuild& b, GameObject& parent, std::string name, const std::string& text,
                  float y_from_bottom) {
  GameObject& strip =
      b.ui.panel(parent, std::move(name), menu_rect(MenuAnchor::Bottom, 0, y_from_bottom, 760, 64),
                 {0.55f, 0.08f, 0.08f, 0.92f}, false);
  strip.get_component<ui::Widget>()->z_order = 30;
  b.ui.label(strip, "toastText", ui::UiRect::fill(), text, 26.f);
  return strip;
}

void build_main_menu_scene(World& world) {
  ensure_game_state(world);
  const Assets& assets = world.service<Assets>();
  // Read before any panel is built, so a bad number throws here and not halfway through the
  // canvas.
  const MenuData menu = read_menu(read_asset(assets, "menu.json"));
  const nlohmann::json& vehicles = assets.json("vehicles.json").at("vehicles");
  int levels = static_cast<int>(assets.json("levels/index.json").at("levels").size());

  build_menu_camera(world);
  build_menu_sky(world);
  AudioClipPtr click = click_clip();
  sound_keepers(world, click);
  world.create_object("TempMainMenuScript").add_component<TempMainMenuScript>();

  GameObject& host = world.create_object("MainMenuScript");
  auto& script = host.add_component<MainMenuScript>();
  script.environment = menu_environment(vehicles);
  script.BtnClickClip = click;
  // An empty vehicle list throws here. The car must be set before build_vehicle_selection, which
  // places its stage by this car's parent.
  script.mainMenuCar = build_showcase_vehicle(world, vehicles.at(0));

  UiBuilder ui(world);
  // This holds `menu` by reference, so it must not outlive this function.
  MainMenuBuild b{world, ui, ui.canvas("MainMenuCanvas"), menu, vehicles, levels, script, click};
  // The vehicle selection copies script.MainMenu, the game type needs script.ItemSelection, and
  // the level selection needs script.GameType, so these builders must keep this order.
  build_main_panel(b);
  build_promotion(b);
  build_help_screen(b);
  build_prompts(b);
  build_coin_store(b);
  build_vehicle_selection(b);
  build_game_type(b);
  build_level_selection(b);
  add_menu_ads(world, script);
  build_options_screen(world, assets);
  build_player_notice(world);
}

}  // namespace skycar::content
