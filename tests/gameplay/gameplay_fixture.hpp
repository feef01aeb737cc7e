#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gameplay/game_play_controller.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"
#include "support/expect_near.hpp"
#include "support/world_fixture.hpp"

namespace skycar::testing {

// A small gameplay scene: the registry with every panel and label (objects named after their
// fields), the three cameras, the controller, and a data asset of 16 levels and three vehicles.
// Level n is an object "Level<n>" with `kLevelEnemies` enemies to kill; vehicle n is
// "GroundCar<n>" (tag "Player", 500 hit points) or "FlyingCar<n>" (tag "FlyCar", 900), each
// with a weapon controller.
class GameplayTest : public ::testing::Test, public WorldFixture {
 protected:
  static constexpr int kLevels = 16;
  static constexpr int kLevelEnemies = 2;
  static constexpr int kGroundCarHp = 500;
  static constexpr int kFlyingCarHp = 900;
  static constexpr float kPaused = 0.0001f;

  GameplayTest();

  // Stored progress a level starts from; write before start_level.
  void store_progress(int level, int level_unlock, int rate_us = 0, int vehicle = 1);
  // Creates the surviving store objects (as the menu leaves them) and loads the level scene.
  void start_level(GameStateHandler::GameMode mode = GameStateHandler::GameMode::ChallengeMode);
  // Starts a challenge level and dismisses its objective dialogue so that time runs.
  void play_level(int level, int level_unlock);

  GameStateHandler& state() { return *GameStateHandler::Instance(world()); }
  LevelSession& session() { return *LevelSession::Instance(world()); }
  GameObjectsContainer& registry() { return *GameObjectsContainer::Instance(world()); }
  GamePlayController& controller() { return *world().find_first<GamePlayController>(); }
  UIContainer& ui() { return registry().uI; }

  // Active state of an object of the scene, found by name.
  bool shown(std::string_view name);
  std::string text_of(std::string_view name);
  // What a counted enemy death does to the controller.
  void kill_enemy();

  std::shared_ptr<PrefabsContainer> prefabs = std::make_shared<PrefabsContainer>();
  float scene_start_time = 0.f;  // the scene's value of LevelSession.time
  // Extra content on a level's root (a parking zone, an intro camera).
  std::function<void(GameObject& level, int number)> level_content;
  // Extra objects in the scene (a tutorial handler).
  std::function<void(World&)> scene_content;

  AudioSystem* audio = nullptr;
  input::Keyboard* keyboard = nullptr;
  std::unique_ptr<BasicApp> app;
  std::unique_ptr<RecordingUrlOpener> urls;

 private:
  void build_prefabs();
  void build_scene(World& w);
};

}  // namespace skycar::testing
