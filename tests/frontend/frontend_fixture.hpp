#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "content/assets.hpp"
#include "platform/packages/games_services.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/ui_query.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_state_handler.hpp"
#include "support/world_fixture.hpp"

namespace skycar::input {
class Keyboard;
}

namespace skycar::testing {

// The game's own scenes and data on a headless world with input, audio, physics, the ad
// networks and the app services, as the game host sets them up; the main menu is loaded.
class FrontendTest : public ::testing::Test, public WorldFixture {
 protected:
  FrontendTest();

  // A new launch over the same store: the splash scene is skipped and the menu loaded.
  void relaunch();
  void open_menu();
  // Play, the first vehicle and challenge mode: the level panel is shown and started.
  void open_level_selection();

  GameStateHandler& state() { return *GameStateHandler::Instance(world()); }
  sdk::AdNetworks& ads() { return world().service<sdk::AdNetworks>(); }
  bool shown(std::string_view name);
  std::string text_of(std::string_view name);
  ui::ClickOutcome click(std::string_view name);
  // Plays the ad on screen to its end (real time), or closes it early.
  void finish_ad();
  void close_ad();

  content::Assets assets;
  std::unique_ptr<BasicApp> app;
  std::unique_ptr<RecordingUrlOpener> urls;
  std::unique_ptr<GamesServices> games;
  AudioSystem* audio = nullptr;
  input::Keyboard* keyboard = nullptr;

 private:
  void install();
};

}  // namespace skycar::testing
