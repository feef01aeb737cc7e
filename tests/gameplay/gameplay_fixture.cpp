/*
 * Sets up the world the gameplay tests run in: services, a data asset of vehicles and levels, and
 * a small level scene. The constructor only registers the scene builders, and build_scene() runs
 * on each load of "Gameplay". Stored progress, scene_start_time, level_content and scene_content
 * therefore have to be set before start_level() or play_level(). After the load, tests act through
 * the controller and read the result with shown() and text_of(), which find objects by name.
 */
#include "gameplay_fixture.hpp"

#include "combat/damage_manager.hpp"
#include "content/gameplay_scene.hpp"
#include "gameplay/level_controller.hpp"
#include "platform/input/install_input.hpp"
#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/world_components.hpp"
#include "state/game_data.hpp"

namespace skycar::testing {

namespace {

// Pairs a name with a builder that runs later, when the vehicle is created. The builder holds its
// own copies of the tag and hit points, because this function's parameters are gone by then.
Template vehicle(std::string name, std::string tag, int hp) {
  return {name, [tag, hp](GameObject& root) {
            root.set_tag(tag);
            root.add_component<DamageManager>().HP = hp;
            root.add_component<WeaponController>();
          }};
}

}  // namespace

GameplayTest::GameplayTest() {
  audio = &install_audio(world());
  keyboard = &input::install_input(world()).keyboard;
  app = std::make_unique<BasicApp>(world().log(), "com.example.skycar");
  urls = std::make_unique<RecordingUrlOpener>(world().log());
  world().provide<App>(*app);
  world().provide<UrlOpener>(*urls);
  build_prefabs();
  // Captures the fixture rather than its present values, so a test can still set the scene's
  // options after construction.
  scene("Gameplay", [this](World& w) { build_scene(w); });
  // Empty scenes are enough here, as the tests only check which scene is loaded or being loaded.
  scene("SplashScene", [](World&) {});
  scene("MainMenu", [](World&) {});
}

void GameplayTest::build_prefabs() {
  PrefabsContainer& p = *prefabs;
  p.Environment = {"City", [](GameObject&) {}};
  for (int n = 1; n <= 3; ++n) {
    p.GroundCars.push_back(vehicle("GroundCar" + std::to_string(n), "Player", kGroundCarHp));
    p.FlyingCars.push_back(vehicle("FlyingCar" + std::to_string(n), "FlyCar", kFlyingCarHp));
  }
  for (int n = 1; n <= kLevels; ++n) {
    // n is captured by value, since the builder is called after the loop has moved on.
    p.Levels.push_back({"Level" + std::to_string(n), [this, n](GameObject& root) {
                          GameObject& spot = root.world().create_object("PlayerPosition", &root);
                          // The x position tells the levels apart: level 3 puts the player at x =
                          // 30.
                          spot.transform().set_position({10.f * n, 0.f, 5.f});
                          auto& level = root.add_component<LevelController>();
                          level.playerPosition = spot;
                          level.enemiesToKill = kLevelEnemies;
                          level.pointsToReach = 7;
                          // Runs last, so the extra content can rely on the LevelController and
                          // the player's spot being there.
                          if (level_content) level_content(root, n);
                        }});
  }
  p.FreeModeLevel = {"FreeMode", [](GameObject& root) {
                       root.add_component<LevelController>().enemiesToKill = 5;
                     }};
  p.BtnClickClips = {AudioClip::silent("click", 0.2f)};
  p.levelWinClips = {AudioClip::silent("win", 2.f)};
  p.levelFailClips = {AudioClip::silent("fail", 2.f)};
}

void GameplayTest::build_scene(World& w) {
  w.create_object("Constants1").add_component<LevelSession>().time = scene_start_time;
  GameObject& root = w.create_object("GameObjectsContainer");
  auto& reg = root.add_component<GameObjectsContainer>();
  reg.prefabsContainer = prefabs;
  // Makes an object with its own active flag, under the registry's root unless another parent is
  // given. The name has to equal the field's name, because tests look panels up by it.
  auto object = [&](const char* name, bool active, GameObject* parent = nullptr) {
    GameObject& o = w.create_object(name, parent ? parent : &root);
    o.set_active(active);
    return Ref<GameObject>(o);
  };
  auto label = [&](const char* name, GameObject* parent = nullptr) {
    return Ref<ui::Text>(w.create_object(name, parent ? parent : &root).add_component<ui::Text>());
  };
  UIContainer& u = reg.uI;
  u.levelCompletePanel = object("levelCompletePanel", false);
  u.gameOverPanel = object("gameOverPanel", false);
  u.pausePanel = object("pausePanel", false);
  u.rateUsPanel = object("rateUsPanel", false);
  u.hudPanel = object("hudPanel", true);
  u.timeUpPanel = object("timeUpPanel", false);
  u.objectiveDialoguePanel = object("objectiveDialoguePanel", false);
  // Reads the panel reference set on the line before, so a panel has to be made ahead of its
  // children.
  u.objectiveText = label("objectiveText", u.objectiveDialoguePanel.get());
  u.groundCarControlsPanel = object("groundCarControlsPanel", true);
  u.flyingCarControlsPanel = object("flyingCarControlsPanel", false);
  auto& slider =
      w.create_object("playerHealthSlider", u.hudPanel.get()).add_component<ui::Slider>();
  // Lies above both vehicles' hit points, 500 and 900, so either value fits the slider's range.
  slider.set_max_value(1000.f);
  u.playerHealthSlider = slider;
  u.btnSkip = object("btnSkip", true, u.gameOverPanel.get());
  u.nextButton = object("nextButton", true, u.levelCompletePanel.get());
  u.enemiesToKillText = label("enemiesToKillText", u.hudPanel.get());
  u.totalCoins = label("totalCoins", u.hudPanel.get());
  u.levelWinRewardText = label("levelWinRewardText", u.levelCompletePanel.get());
  reg.timeText = label("timeText", u.hudPanel.get());

  GameObject& ground_camera = w.create_object("groundCarRunningCamera");
  ground_camera.add_component<Camera>();
  ground_camera.add_component<CarFollowCamera>();
  ground_camera.transform().set_position({1.f, 2.f, 3.f});
  reg.groundCarRunningCamera = ground_camera;
  GameObject& flying_camera = w.create_object("flyingCarRunningCamera");
  flying_camera.add_component<Camera>();
  flying_camera.add_component<FollowTargetCamera>();
  // Starts off, like the flying controls panel, so the scene opens with the ground car's view.
  flying_camera.set_active(false);
  reg.flyingCarRunningCamera = flying_camera;
  GameObject& map_camera = w.create_object("mapCamera");
  map_camera.add_component<Camera>().overlay = true;
  map_camera.add_component<MinimapOverlay>();
  reg.mapCamera = map_camera;

  if (scene_content) scene_content(w);
  // Added last, once the registry, the cameras and any extra objects exist for it to find.
  content::add_gameplay_controller(w.create_object("GamePlayController"));
}

// Writes to the store directly, past GameStateHandler, so the values reach a handler that already
// exists only when start_level() makes it reload.
void GameplayTest::store_progress(int level, int level_unlock, int rate_us, int vehicle) {
  store.set_int("level", level);
  store.set_int("levelUnlock", level_unlock);
  store.set_int("rateUs", rate_us);
  store.set_int("itemselected", vehicle);
}

void GameplayTest::start_level(GameStateHandler::GameMode mode) {
  // Skipped when a handler exists, so a test that starts several levels in a loop does not get a
  // second set.
  if (!GameStateHandler::Instance(world())) {
    world().create_object("GameStateHandler").add_component<GameStateHandler>();
    GameObject& profile = world().create_object("GameData");
    profile.add_component<GameData>();
    world().dont_destroy_on_load(profile);
  }
  state().get_Coins();  // reloads the surviving store object from what the test stored
  // Set before the load, so the level scene comes up in the requested mode.
  state().set_GameMode(mode);
  ASSERT_TRUE(load("Gameplay"));
  step();
}

void GameplayTest::play_level(int level, int level_unlock) {
  store_progress(level, level_unlock);
  start_level();
  controller().HideObjectiveDialogue();
}

bool GameplayTest::shown(std::string_view name) {
  GameObject* o = world().find_object(name);
  // A missing object fails the test as well as returning false, so a misspelt name cannot satisfy
  // an EXPECT_FALSE.
  EXPECT_NE(o, nullptr) << name;
  // Reads the object's own flag, not its parents': btnSkip counts as shown while gameOverPanel
  // around it is hidden.
  return o && o->active_self();
}

std::string GameplayTest::text_of(std::string_view name) {
  GameObject* o = world().find_object(name);
  ui::Text* text = o ? o->get_component<ui::Text>() : nullptr;
  EXPECT_NE(text, nullptr) << name;
  return text ? text->text() : std::string();
}

// The count has to drop before CheckLevelComplete looks at it. With two enemies in a level, the
// first call leaves it running and the second wins it.
void GameplayTest::kill_enemy() {
  GamePlayController& c = controller();
  c.DecreaseEnemiesToKill();
  c.UpdateEnemyKill();
  c.call("CheckLevelComplete");
}

}  // namespace skycar::testing
