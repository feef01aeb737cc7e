#include "content/gameplay_scene.hpp"
#include "content/vehicles.hpp"

#include <algorithm>
#include <memory>

#include "content/ads_content.hpp"
#include "content/asset_reader.hpp"
#include "content/assets.hpp"
#include "content/city.hpp"
#include "content/gameplay_ui.hpp"
#include "content/options_screen.hpp"
#include "content/prefabs.hpp"
#include "content/world_props.hpp"
#include "gameplay/game_play_buttons.hpp"
#include "gameplay/game_play_controller.hpp"
#include "gameplay/level_clock.hpp"
#include "gameplay/level_outcome.hpp"
#include "gameplay/objective_marker.hpp"
#include "gameplay/panel_cover.hpp"
#include "gameplay/play_area_boundary.hpp"
#include "gameplay/tutorial_handler.hpp"
#include "gameplay/vehicle_reset.hpp"
#include "gameplay/vehicle_transformation.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/services/config.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/world/world_components.hpp"
#include "state/game_data.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/settings_keys.hpp"
#include "vehicle/flying_car_controller.hpp"
#include "vehicle/missile_lock_display.hpp"

namespace skycar::content {

namespace {

enum class Mode { Challenge, Free };

// What the stores say this scene will play.
struct Selection {
  int vehicle = 1;
  int level = 1;
  bool free_mode = false;
};

// The game state and profile stores normally survive from the menu; a gameplay scene opened
// on its own brings them. A store on which no vehicle was ever chosen (a fresh install reads
// vehicle 0) is given vehicle 1, which every player owns, so the level has a car to spawn.
Selection ensure_game_state(World& world) {
  if (!GameData::Instance(world)) world.create_object("GameData").add_component<GameData>();
  GameStateHandler* kept = GameStateHandler::Instance(world);
  if (!kept) {
    SettingsStore& store = world.service<SettingsStore>();
    if (store.get_int(settings_key::kItemSelected, 0) == 0)
      store.set_int(settings_key::kItemSelected, 1);
    world.create_object("GameStateHandler").add_component<GameStateHandler>();
    return {store.get_int(settings_key::kItemSelected, 1), store.get_int(settings_key::kLevel, 1),
            false};
  }
  kept->get_Coins();  // reloads first, so the save below writes back nothing stale
  if (kept->get_Itemselected() == 0) kept->set_Itemselected(1);
  return {kept->get_Itemselected(), kept->get_Level(),
          kept->get_GameMode() == GameStateHandler::GameMode::FreePlayMode};
}

// The data of the level the controller will build; null for a level number without one.
const nlohmann::json* level_data(const Assets& assets, const Selection& s) {
  const auto& index = assets.json("levels/index.json");
  if (s.free_mode) return &assets.json(index.at("free_mode").get<std::string>());
  const auto& levels = index.at("levels");
  if (s.level < 1 || s.level > static_cast<int>(levels.size())) return nullptr;
  return &assets.json(levels[static_cast<std::size_t>(s.level - 1)].get<std::string>());
}

// A level with no enemy target (parking, free flight) has no kills to count towards.
void hide_kills_without_target(World& world, const nlohmann::json* level) {
  if (level && level->value("enemies_to_kill", 0) > 0) return;
  if (GameObject* box = world.find_object("killBox")) box->set_active(false);
}

// The health bar's full value: the selected vehicle's hit points.
float vehicle_health(const Assets& assets, int vehicle) {
  std::vector<VehicleData> list = read_vehicles(assets);
  if (list.empty()) return 0.f;
  auto index = static_cast<std::size_t>(std::clamp(vehicle, 1, static_cast<int>(list.size())) - 1);
  return static_cast<float>(list[index].hp);
}

// Shapes only the minimap shows (the objective's icon).
constexpr std::string_view kMinimapOnlyLayer = "MinimapOnly";

// The following cameras pull in before the city's buildings and props (the Default layer).
// Without physics nothing blocks the view.
ViewBlocker scenery_blocker(World& world) {
  auto* physics = world.find_service<PhysicsSystem>();
  if (!physics) return {};
  std::uint32_t scenery = LayerTable::bit(world.layers().layer("Default"));
  return [physics, scenery](Vec3 from, Vec3 to) -> std::optional<float> {
    auto hit = physics->raycast(from, to - from, glm::length(to - from), scenery);
    if (!hit) return std::nullopt;
    return hit->distance;
  };
}

void cameras(World& world, GameObjectsContainer& registry, const nlohmann::json* level,
             const HandlingData& handling) {
  GameObject& ground = world.create_object("groundCarRunningCamera");
  auto& ground_view = ground.add_component<Camera>();
  ground_view.culling_mask &= ~LayerTable::bit(world.layers().layer(kMinimapOnlyLayer));
  ground_view.far_clip = 900.f;
  auto& follow = ground.add_component<CarFollowCamera>();
  follow.distance = 7.5f;
  follow.height = 3.f;
  follow.look_height = 1.2f;
  follow.set_view_blocker(scenery_blocker(world));
  // It starts behind the car's start, so the first view does not swing in from elsewhere.
  if (level) {
    Vec3 start = vec3_of((*level)["player_position"]);
    Quat facing = quat_from_euler(vec3_of((*level)["player_rotation"]));
    ground.transform().set_position(start - facing * kForward * follow.distance +
                                    kUp * follow.height);
    ground.transform().look_at(start + kUp * follow.look_height);
  }
  registry.groundCarRunningCamera = ground;

  GameObject& air = world.create_object("flyingCarRunningCamera");
  auto& air_view = air.add_component<Camera>();
  air_view.culling_mask = ground_view.culling_mask;
  air_view.field_of_view = 50.f;  // the flying controller widens it up to 70 while boosting
  air_view.far_clip = 900.f;
  auto& chase = air.add_component<FollowTargetCamera>();
  chase.offset = {0.f, 4.f, -12.f};
  chase.look_ahead = 8.f;
  chase.tilt_from = handling.tilt_from;
  chase.tilt_per_metre = handling.tilt_per_metre;
  chase.max_tilt = handling.max_tilt;
  chase.set_view_blocker(scenery_blocker(world));
  air.set_active(false);
  registry.flyingCarRunningCamera = air;

  // The minimap sits in the top-left corner, under the health bar.
  GameObject& map = world.create_object("mapCamera");
  auto& map_view = map.add_component<Camera>();
  map_view.overlay = true;
  map_view.orthographic = true;
  map_view.orthographic_size = 70.f;
  map_view.depth = 10.f;
  map_view.viewport = {16.f / 1280.f, 76.f / 720.f, 230.f / 1280.f, 190.f / 720.f};
  map_view.clear_colour = {0.1f, 0.12f, 0.16f, 1.f};
  map.add_component<MinimapOverlay>().height = 150.f;
  registry.mapCamera = map;
}

// Walls a little beyond the city and a ceiling, with the warning shown as the player nears them,
// and the way back to a street for a stuck vehicle.
void play_area(World& world, const Assets& assets, Ref<GameObject> warning) {
  CityData city = read_city(read_asset(assets, "city.json"));
  auto& area = world.create_object("PlayArea").add_component<PlayAreaBoundary>();
  area.half_extent = city.wall_distance();
  area.ceiling = city.ceiling;
  area.floor = 0.f;  // the ground's top
  area.warning_distance = city.warning_distance;
  area.ceiling_warning_distance = city.ceiling_warning_distance;
  area.warning = std::move(warning);
  auto& reset = area.game_object().add_component<VehicleReset>();
  reset.road_lines = city.road_lines;
  // No further out than the crossings of the outermost streets.
  if (!city.road_lines.empty()) {
    auto outer = std::minmax_element(city.road_lines.begin(), city.road_lines.end());
    reset.inner_extent = std::max(-*outer.first, *outer.second);
  }
}

// A turning diamond over the target with a column of light above it, both drawn through
// the buildings, so the target is seen from anywhere in the city.
Ref<GameObject> objective_beacon(World& world, float height) {
  GameObject& beacon = world.create_object("objectiveBeacon");
  const Vec4 sign{1.f, 0.82f, 0.15f, 0.9f}, light{1.f, 0.85f, 0.3f, 0.45f};
  auto& diamond =
      beacon.add_component<ShapeRenderer>(Primitive::Box, Vec3(3.f), sign, Vec3{0.f, height, 0.f});
  diamond.rotation = glm::angleAxis(glm::radians(45.f), kForward) *
                     glm::angleAxis(glm::radians(45.f), Vec3{1.f, 0.f, 0.f});
  auto& column = beacon.add_component<ShapeRenderer>(Primitive::Cylinder, Vec3{2.4f, 30.f, 2.4f},
                                                     light, Vec3{0.f, height + 32.f, 0.f});
  for (ShapeRenderer* shape : {&diamond, &column}) shape->through_walls = true;
  beacon.set_active(false);
  return beacon;
}

// The marker towards the current target, and its icon on the minimap (a layer only the map
// camera draws).
void objective_marker(World& world, const GameplayScreens& screens) {
  auto& marker = world.create_object("ObjectiveMarker").add_component<ObjectiveMarker>();
  marker.marker = screens.objective_marker;
  marker.label = screens.objective_marker_text;
  GameObject& icon = world.create_object("objectiveMapIcon");
  icon.set_layer(kMinimapOnlyLayer);
  icon.add_component<ShapeRenderer>(Primitive::Sphere, Vec3(14.f), Vec4{1.f, 0.85f, 0.1f, 1.f});
  icon.set_active(false);
  marker.map_icon = icon;
  marker.beacon = objective_beacon(world, marker.beacon_height);
  if (GameObject* flash = world.find_object("hitFlash")) marker.ignored.emplace_back(flash);
}

// The pause, level-end and objective panels hide the tutorial's hints and the minimap.
void cover_the_game(World& world, GameObjectsContainer& registry) {
  const UIContainer& u = registry.uI;
  auto& cover = world.create_object("PanelCover").add_component<PanelCover>();
  cover.covers = {u.pausePanel,  u.levelCompletePanel, u.gameOverPanel,
                  u.timeUpPanel, u.rateUsPanel,        u.objectiveDialoguePanel};
  cover.under = {registry.mapCamera};
  if (GameObject* hints = world.find_object("TutorialCanvas")) cover.under.emplace_back(hints);
}

void sun(World& world) {
  GameObject& light = world.create_object("DirectionalLight");
  light.transform().set_euler_angles({50.f, -35.f, 0.f});
  light.add_component<DirectionalLight>();
}

void build_scene(World& world, Mode mode) {
  Selection selection = ensure_game_state(world);
  const Assets& assets = world.service<Assets>();

  auto& session = world.create_object("Constants1").add_component<LevelSession>();
  if (mode == Mode::Free)
    session.time = static_cast<float>(world.service<Config>().number("free_mode_time_limit", 120));
  auto& registry =
      world.create_object("GameObjectsContainer").add_component<GameObjectsContainer>();
  registry.prefabsContainer = gameplay_prefabs(world);

  cameras(world, registry, level_data(assets, selection), read_handling(assets));
  sun(world);
  bool tutorial = mode == Mode::Challenge;
  GameplayScreens screens =
      build_gameplay_ui(world, registry, vehicle_health(assets, selection.vehicle), tutorial);
  add_gameplay_ads(registry.uI);
  hide_kills_without_target(world, level_data(assets, selection));

  play_area(world, assets, screens.boundary_warning);
  world.create_object("MissileLockDisplay").add_component<MissileLockDisplay>().sign =
      screens.missile_lock;
  objective_marker(world, screens);

  auto& flight = world.create_object("FlyingCarController").add_component<FlyingCarController>();
  if (tutorial) {
    auto& handler = world.create_object("TutorialHandler").add_component<TutorialHandler>();
    handler.flyingCarController = flight;
    build_tutorial_panels(world, handler);
  }
  cover_the_game(world, registry);
  world.create_object("TouchControlLayer").add_component<input::TouchControlLayer>().elements =
      screens.touch_elements;
  build_fps_label(world);
  build_options_screen(world, assets);
  build_player_notice(world);

  // Last, so that everything above is awake when the controller builds the level.
  add_gameplay_controller(world.create_object("GamePlayController"));
}

}  // namespace

GamePlayController& add_gameplay_controller(GameObject& object) {
  object.add_component<AudioSource>();
  auto& outcome = object.add_component<LevelOutcome>();
  auto& transformation = object.add_component<VehicleTransformation>();
  auto& buttons = object.add_component<GamePlayButtons>();
  auto& clock = object.add_component<LevelClock>();
  clock.outcome = outcome;
  auto& controller = object.add_component<GamePlayController>();
  controller.outcome = outcome;
  controller.transformation = transformation;
  controller.buttons = buttons;
  controller.clock = clock;
  return controller;
}

void build_gameplay_scene(World& world) {
  build_scene(world, Mode::Challenge);
}

void build_free_mode_scene(World& world) {
  build_scene(world, Mode::Free);
}

}  // namespace skycar::content
