#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/assets.hpp"
#include "content/content.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/input/install_input.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/ui/ui_query.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "support/expect_near.hpp"
#include "support/world_fixture.hpp"

namespace skycar::testing {

// The game's own scenes and data on a headless world with physics, input and audio, as the
// game host sets them up (navigation left out: the enemies here stand still).
class GameplaySceneTest : public ::testing::Test, public WorldFixture {
 protected:
  GameplaySceneTest() : assets(SKYCAR_DEFAULT_ASSETS_DIR) {
    config = Config::load(world().log(), assets.root() / "config.json");
    world().provide<content::Assets>(assets);
    install_physics(world());
    input::install_input(world());
    install_audio(world());
    register_content(world(), config);
    EXPECT_TRUE(load("SplashScene"));
  }

  // Loads a challenge level on a fresh store and dismisses its objective so that time runs.
  void play_level(int level) {
    state().set_LevelUnlock(level);
    state().set_Level(level);
    ASSERT_TRUE(load("GamePlay"));
    controller().HideObjectiveDialogue();
    step();
  }

  // Builds every scene a player meets (splash, main menu, each level of the data, free mode)
  // and calls `visit` once a frame has run in each.
  template <class Visit>
  void visit_every_scene(Visit visit) {
    step();
    visit("SplashScene");
    ASSERT_TRUE(load("MainMenu"));
    step();
    visit("MainMenu");
    const int levels = static_cast<int>(assets.json("levels/index.json").at("levels").size());
    for (int level = 1; level <= levels; ++level) {
      play_level(level);
      visit("level " + std::to_string(level));
    }
    state().set_GameMode(GameStateHandler::GameMode::FreePlayMode);
    ASSERT_TRUE(load("FreeMode"));
    step();
    visit("FreeMode");
  }

  GameStateHandler& state() { return *GameStateHandler::Instance(world()); }
  LevelSession& session() { return *LevelSession::Instance(world()); }
  GameObjectsContainer& registry() { return *GameObjectsContainer::Instance(world()); }
  GamePlayController& controller() { return *world().find_first<GamePlayController>(); }

  bool shown(std::string_view name) {
    GameObject* o = world().find_object(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->active_in_hierarchy();
  }
  std::string text_of(std::string_view name) {
    return ui::label_text(world(), name).value_or("<no label>");
  }

  content::Assets assets;
};

}  // namespace skycar::testing
