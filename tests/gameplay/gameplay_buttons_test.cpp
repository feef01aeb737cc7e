/*
 * Calls the level scene's button operations on GamePlayController by name and checks their effect
 * on stored progress, panels, sound and the loaded scene. The tests begin with play_level(), which
 * stores the level and unlock numbers, loads the scene and dismisses the objective dialogue. Those
 * two numbers decide what an operation may change, so they are chosen per test.
 */
#include <gtest/gtest.h>

#include "gameplay_fixture.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {
namespace {

using GameplayButtonsTest = testing::GameplayTest;

TEST_F(GameplayButtonsTest, SkipRewardMovesToTheNextLevelAndUnlocksOnlyAtTheFrontier) {
  struct Case {
    int level;
    int unlock;
    int unlock_after;
  };
  // The unlock rises only when the level played is the highest one open: 5 of 5 gives 6, while 5
  // of 9 stays at 9. Level 16 is the last, so its unlock stays at 16.
  for (auto [level, unlock, unlock_after] : {Case{5, 5, 6}, Case{5, 9, 9}, Case{16, 16, 16}}) {
    // Packs both numbers into one trace value: level 5 with unlock 9 shows as 509.
    SCOPED_TRACE(level * 100 + unlock);
    play_level(level, unlock);
    // Both counters are read after play_level(), so that its own scene load and writes are not
    // counted.
    std::int64_t loads = world().scene_load_count();
    const int flushes = store.flush_count();
    controller().call("SuccessSkipVideo");
    EXPECT_EQ(store.flush_count(), flushes + 1);  // the unlock and the level in one transaction
    EXPECT_EQ(state().get_LevelUnlock(), unlock_after);
    EXPECT_EQ(state().get_Level(), level + 1);
    EXPECT_EQ(store.get_int("level", 0), level + 1);
    EXPECT_EQ(world().scene_load_count(), loads + 1);
    EXPECT_EQ(world().active_scene(), "Gameplay");
    // Skipping level 16 stores level 17 and still reloads the scene, but there is no such level to
    // build, so no "Level17" object appears.
    EXPECT_EQ(world().find_object("Level" + std::to_string(level + 1)) != nullptr, level < kLevels);
  }
}

TEST_F(GameplayButtonsTest, OnlyAFinishedVideoPaysTheSkip) {
  play_level(3, 3);
  controller().call("HandleShowResult", to_value(sdk::AdShowResult::Failed));
  controller().call("HandleShowResult", to_value(sdk::AdShowResult::Skipped));
  EXPECT_EQ(state().get_Level(), 3);
  EXPECT_TRUE(has_log("The ad failed to be shown."));
  EXPECT_TRUE(has_log("The ad was skipped before reaching the end."));
  // By name, as the ad layer's result callback reaches it.
  controller().call("HandleShowResult", to_value(sdk::AdShowResult::Finished));
  EXPECT_TRUE(has_log("The ad was successfully shown."));
  EXPECT_EQ(state().get_Level(), 4);
  EXPECT_NE(world().find_object("Level4"), nullptr);
}

TEST_F(GameplayButtonsTest, RatePromptButtonsShowTheWonPanelAndRateOpensTheStorePage) {
  play_level(2, 2);
  ui().rateUsPanel->set_active(true);
  controller().call("btnRateLatter");
  EXPECT_FALSE(shown("rateUsPanel"));
  EXPECT_TRUE(shown("levelCompletePanel"));
  EXPECT_TRUE(urls->opened().empty());

  ui().rateUsPanel->set_active(true);
  // Hidden again because btnRateLatter has just shown it; otherwise the check below would pass
  // whatever btn_Rate did.
  ui().levelCompletePanel->set_active(false);
  controller().call("btn_Rate");
  EXPECT_FALSE(shown("rateUsPanel"));
  EXPECT_TRUE(shown("levelCompletePanel"));
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"market://details?id=com.example.skycar"});
}

TEST_F(GameplayButtonsTest, SceneButtons) {
  play_level(2, 2);
  std::int64_t loads = world().scene_load_count();
  controller().call("btn_Replay");
  EXPECT_EQ(world().active_scene(), "Gameplay");
  controller().call("btn_Next");
  // One load from btn_Replay and one from btn_Next.
  EXPECT_EQ(world().scene_load_count(), loads + 2);
  controller().call("btn_MainMenu");
  EXPECT_EQ(world().active_scene(), "MainMenu");
}

TEST_F(GameplayButtonsTest, SoundsShareOneSourceSoANewOneCutsTheOld) {
  play_level(2, 2);
  controller().call("PlaySound", 0);
  controller().call("PlayFailSound", 0);
  AudioSource& source = *registry().gamePlayActionAudioSource;
  EXPECT_EQ(source.clip->name, "fail");
  // The click did start, so "fail" on the shared source means it was replaced, not that it never
  // played.
  EXPECT_EQ(audio->play_count("click"), 1);
  controller().call("PlaySound", 7);  // no such clip: nothing
  EXPECT_EQ(source.clip->name, "fail");
}

TEST_F(GameplayButtonsTest, ResetKeyErasesProgressOnlyInDeveloperMode) {
  play_level(3, 5);
  keyboard->tap("R");
  step();
  EXPECT_EQ(store.get_int("levelUnlock", 0), 5);
  EXPECT_FALSE(SceneLoader::of(world()).loading());

  // Merged while the level runs, after the first press has shown that the key does nothing without
  // the setting.
  config.merge({{"developer_mode", true}});
  keyboard->tap("R");
  step();
  EXPECT_FALSE(store.has_key("levelUnlock"));
  // The load is still in progress after one frame, so the loader's target is checked instead of
  // the active scene.
  EXPECT_TRUE(SceneLoader::of(world()).loading());
  EXPECT_EQ(SceneLoader::of(world()).target(), "SplashScene");
}

}  // namespace
}  // namespace skycar
