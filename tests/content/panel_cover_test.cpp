#include "gameplay/tutorial_handler.hpp"
#include "gameplay_scene_fixture.hpp"

namespace skycar::testing {
namespace {

// Pausing covers the game: the tutorial's hints and the minimap go, and come back on resuming.
TEST_F(GameplaySceneTest, APanelOverTheGameHidesTheHintsAndTheMinimapUntilItCloses) {
  play_level(1);
  auto& tutorial = *world().find_first<TutorialHandler>();
  tutorial.StartUpTutorial();
  step();
  ASSERT_TRUE(shown("UpTutorialPanel"));
  ASSERT_TRUE(shown("mapCamera"));

  controller().btn_pause();
  step();
  EXPECT_FALSE(shown("UpTutorialPanel"));
  EXPECT_FALSE(shown("mapCamera"));

  controller().btn_resume();
  step();
  EXPECT_TRUE(shown("UpTutorialPanel"));
  EXPECT_TRUE(shown("mapCamera"));
}

}  // namespace
}  // namespace skycar::testing
