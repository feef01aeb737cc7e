/*
 * Tests the main menu from the outside: the back key, help, sound, store links, exit, the showcase
 * car, the leaderboard score and the developer tools. Most steps click a named button or tap a
 * key, then read the panels shown, the store, the log or the recording services. relaunch() starts
 * the menu again over the same store, which shows what is remembered between launches. Timed
 * behaviour is checked just before and just after its moment.
 */
#include <string>

#include "frontend/main_menu_script.hpp"
#include "frontend_fixture.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/world/animator.hpp"
#include "platform/world/audio_source.hpp"

namespace skycar::testing {
namespace {

class MainMenuTest : public FrontendTest {
 protected:
  MainMenuScript& menu() { return *world().find_first<MainMenuScript>(); }
  void press_back() {
    keyboard->tap("Escape");
    step();
  }
};

TEST_F(MainMenuTest, TheBackKeySkipsTheRatePromptOnlyOnceRated) {
  struct Case {
    int rate_us;
    const char* prompt;
  };
  // Only the value 1 counts as rated; 0 and 2 both bring up the rate prompt.
  for (auto c : {Case{0, "rate_Us_Panel"}, Case{1, "exit_Panel"}, Case{2, "rate_Us_Panel"}}) {
    store.set_int("rateUs", c.rate_us);
    relaunch();
    press_back();
    EXPECT_TRUE(has_log("Escape"));
    EXPECT_TRUE(shown(c.prompt)) << c.rate_us;
    // The two flags add up as numbers, so 1 means that exactly one of the panels is open.
    EXPECT_EQ(shown("rate_Us_Panel") + shown("exit_Panel"), 1) << c.rate_us;
  }
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingWhileAnotherPanelReplacesTheMenu) {
  for (const char* open : {"btn_Play", "btn_help", "BtnWatchVideoPannel"}) {
    // Each panel is tried from a fresh menu, since the one opened in the round before would still
    // cover it.
    relaunch();
    ASSERT_EQ(click(open), ui::ClickOutcome::Clicked);
    step();
    press_back();
    EXPECT_FALSE(shown("rate_Us_Panel")) << open;
    EXPECT_FALSE(shown("exit_Panel")) << open;
  }
}

TEST_F(MainMenuTest, HelpAlwaysReopensOnTheRobotPage) {
  click("btn_help");
  click("btnHelp_Fly");
  EXPECT_TRUE(shown("Help_Fly"));
  EXPECT_FALSE(shown("Help_Robo"));
  EXPECT_FALSE(shown("Help_Car"));
  click("help_Back");
  EXPECT_TRUE(shown("MainMenu"));
  click("btn_help");
  EXPECT_TRUE(shown("Help_Robo"));
  EXPECT_FALSE(shown("Help_Fly"));
}

// The sound switch that is on and the open help page's tab are drawn as selected.
TEST_F(MainMenuTest, TheSoundSwitchAndTheHelpTabsShowWhichOneIsChosen) {
  // Looks the button up on each call, because relaunch() loads the scene again and a kept pointer
  // would belong to the old one.
  auto selected = [&](const char* name) {
    return world().find_object(name)->get_component<ui::Button>()->selected;
  };
  EXPECT_TRUE(selected("SoundsOn"));
  EXPECT_FALSE(selected("SoundsOff"));
  click("SoundsOff");
  EXPECT_FALSE(selected("SoundsOn"));
  EXPECT_TRUE(selected("SoundsOff"));
  relaunch();
  EXPECT_TRUE(selected("SoundsOff")) << "as stored";

  click("btn_help");
  EXPECT_TRUE(selected("btnHelp_Robot"));
  click("btnHelp_Car");
  EXPECT_TRUE(selected("btnHelp_Car"));
  EXPECT_FALSE(selected("btnHelp_Robot"));
  EXPECT_FALSE(selected("btnHelp_Fly"));
}

TEST_F(MainMenuTest, TheSoundSwitchActsOnTheSourcesThereWhenItIsPressed) {
  auto* music = world().find_object("BackgroundMusic")->get_component<AudioSource>();
  ASSERT_EQ(click("SoundsOff"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(store.get_int("Sound", -1), 0);
  EXPECT_TRUE(music->mute);
  // Created while the stored switch is off, yet not muted: pressing the switch acts on the sources
  // that exist at that moment, and a new source does not consult the stored value.
  auto& later = world().create_object("LaterSound").add_component<AudioSource>();
  EXPECT_FALSE(later.mute);
  // The music is muted at this point, so staying muted shows that 2 is not taken for "on".
  store.set_int("Sound", 2);
  menu().CheckSounds();
  EXPECT_TRUE(music->mute) << "a value other than 0 or 1 changes nothing";
  ASSERT_EQ(click("SoundsOn"), ui::ClickOutcome::Clicked);
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(later.mute);
}

TEST_F(MainMenuTest, StoreLinksOpenOnlyOnlineAndTheClickPlaysEitherWay) {
  ASSERT_EQ(click("BtnRateUs"), ui::ClickOutcome::Clicked);
  ASSERT_EQ(click("btn_More_Fun"), ui::ClickOutcome::Clicked);
  ASSERT_EQ(urls->opened().size(), 2u);
  EXPECT_EQ(urls->opened()[0], "market://details?id=" + app->package_identifier());
  EXPECT_EQ(urls->opened()[1], config.text("developer_page"));
  EXPECT_TRUE(has_log("In Rate Us"));

  network.set_online(false);
  int clicks = audio->play_count("click");
  ASSERT_EQ(click("BtnRateUs"), ui::ClickOutcome::Clicked);
  ASSERT_EQ(click("get_Free_Games"), ui::ClickOutcome::Clicked);
  // Still the two links from the online part; the offline clicks add none, though each plays its
  // sound and the notice appears.
  EXPECT_EQ(urls->opened().size(), 2u);
  EXPECT_EQ(audio->play_count("click"), clicks + 2);
  EXPECT_TRUE(shown("NoInternetConnect"));
  run_seconds(2.05);
  EXPECT_FALSE(shown("NoInternetConnect"));
}

TEST_F(MainMenuTest, TheRatePromptsYesOpensTheStoreWithoutTestingTheNetwork) {
  press_back();
  network.set_online(false);
  ASSERT_EQ(click("btn_rate_yes"), ui::ClickOutcome::Clicked);
  ASSERT_EQ(urls->opened().size(), 1u);
  EXPECT_FALSE(shown("rate_Us_Panel"));
  // Saying yes does not mark the game as rated, and with 0 stored the back key asks again.
  EXPECT_EQ(store.get_int("rateUs", 0), 0);
}

TEST_F(MainMenuTest, ExitAsksFirstThenQuits) {
  click("btn_Exit");
  EXPECT_TRUE(shown("exit_Panel"));
  EXPECT_FALSE(app->quit_requested());
  click("btn_Exit_Yes");
  EXPECT_TRUE(has_log("Exit"));
  EXPECT_TRUE(app->quit_requested());
}

TEST_F(MainMenuTest, TheMenuRunsAtFullSpeedAndPauseLeavesTimeCreeping) {
  EXPECT_EQ(world().time().time_scale(), 1.f);
  menu().PauseTimeScale();
  EXPECT_FLOAT_EQ(world().time().time_scale(), 0.0001f);
  // A standstill left by the earlier session must not carry over into the new one.
  world().time().set_time_scale(0.f);
  relaunch();
  EXPECT_EQ(world().time().time_scale(), 1.f);
}

TEST_F(MainMenuTest, TheShowcaseWingsOpenAfterASecondThenAlternateEveryThree) {
  auto* wings = world().find_object("mainMenuCar")->get_component<Animator>();
  auto state_after = [&](double seconds) {
    run_seconds(seconds);
    return wings->current_state();
  };
  // Counted from the menu's start, the checks fall at 0.9, 1.1, 3.9, 4.1 and 7.1 seconds, around
  // the changes at 1, 4 and 7.
  EXPECT_EQ(state_after(0.9), "Closed");
  EXPECT_EQ(state_after(0.2), "Open");
  EXPECT_EQ(state_after(2.8), "Open");
  EXPECT_EQ(state_after(0.2), "Closed");
  EXPECT_EQ(state_after(3.0), "Open");
  // Hidden, the chain ends; shown again, it starts over with the one-second delay.
  click("btn_Play");
  run_seconds(5.0);
  // A running chain would have closed the wings at 10 seconds; hidden, they keep the pose they
  // had.
  EXPECT_EQ(wings->current_state(), "Open");
  click("BtnMianMenu");
  EXPECT_EQ(state_after(0.9), "Open");
  // The restarted chain opens the already open wings at 1 second and closes them at 4, so 4.1
  // seconds after the return they are closed.
  EXPECT_EQ(state_after(3.2), "Closed");
}

TEST_F(MainMenuTest, TheLeaderboardGetsTheStoredScoreOnceAndTheScoreThenGrows) {
  ASSERT_EQ(games->submissions().size(), 1u);
  EXPECT_EQ(games->submissions()[0].leaderboard_id, config.text("leaderboard_id"));
  EXPECT_EQ(games->submissions()[0].score, 10);
  run_seconds(4.9);
  // The 10 that was submitted is a default, not a stored value: the key first appears when the
  // score grows to 11, about five seconds after the start.
  EXPECT_FALSE(store.has_key("Score"));
  run_seconds(0.2);
  EXPECT_EQ(store.get_int("Score", 0), 11);
  run_seconds(4.0);
  EXPECT_EQ(store.get_int("Score", 0), 12);
  // The score has grown twice, but no further submission follows within the same visit to the
  // menu.
  EXPECT_EQ(games->submissions().size(), 1u);
}

TEST_F(MainMenuTest, DeveloperToolsWorkOnlyInDeveloperMode) {
  store.set_int("levelUnlock", 7);
  menu().AddCoins();
  menu().ClearAllData();
  EXPECT_EQ(store.get_int("coins", 0), 0);
  EXPECT_EQ(store.get_int("levelUnlock", 0), 7);
  EXPECT_TRUE(has_log("AddCoins is only available in developer mode"));

  // Changes the config of the running menu; no relaunch is needed for the tools to start working.
  config.apply_override("developer_mode=true", world().log());
  menu().AddCoins();
  EXPECT_EQ(store.get_int("coins", 0), 1000);
  menu().ClearAllData();
  EXPECT_FALSE(store.has_key("coins"));
  EXPECT_FALSE(store.has_key("levelUnlock"));
  // With the keys gone, the state object must report its defaults, 0 coins and 1 open level, and
  // not values kept from before.
  EXPECT_EQ(state().get_Coins(), 0);
  EXPECT_EQ(state().get_LevelUnlock(), 1);
  run_seconds(1.2);
  EXPECT_EQ(world().active_scene(), "SplashScene");
}

TEST_F(MainMenuTest, ReturningToTheMenuKeepsOneOfEachSurvivor) {
  // Visits the menu and the splash scene again, so each object that survives a scene load could
  // meet a second copy of itself.
  ASSERT_TRUE(load("MainMenu"));
  step();
  ASSERT_TRUE(load("SplashScene"));
  step();
  ASSERT_TRUE(load("MainMenu"));
  step();
  auto count = [&](std::string_view name) {
    int n = 0;
    for (auto& o : world().objects())
      if (o->name() == name && !o->pending_destroy()) ++n;
    return n;
  };
  EXPECT_EQ(count("BackgroundMusic"), 1);
  EXPECT_EQ(count("DataHandler"), 1);
  EXPECT_EQ(count("GameStateHandler"), 1);
}

}  // namespace
}  // namespace skycar::testing
