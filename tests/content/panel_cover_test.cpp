#include <string>
#include <vector>

#include "gameplay/tutorial_handler.hpp"
#include "gameplay_scene_fixture.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::testing {
namespace {

// Pausing covers the game: the tutorial's hints and the minimap go, and come back on resuming.
TEST_F(GameplaySceneTest, APanelOverTheGameHidesTheHintsAndTheMinimapUntilItCloses) {
  play_level(1);
  controller().call("CarToFlyCar");
  auto& tutorial = *world().find_first<TutorialHandler>();
  tutorial.StartUpTutorial();
  step();
  ASSERT_TRUE(shown("UpTutorialPanel"));
  ASSERT_TRUE(shown("mapCamera"));

  controller().call("btn_pause");
  step();
  EXPECT_FALSE(shown("UpTutorialPanel"));
  EXPECT_FALSE(shown("mapCamera"));

  controller().call("btn_resume");
  step();
  EXPECT_TRUE(shown("UpTutorialPanel"));
  EXPECT_TRUE(shown("mapCamera"));
}

// Two hints shown at once (a turn finished out of turn): the newer one is drawn over the older,
// which stays shown as the tutorial's steps want.
TEST_F(GameplaySceneTest, ANewHintIsDrawnOverTheOneBefore) {
  play_level(1);
  controller().call("CarToFlyCar");  // both steps are of the flying controls
  auto& tutorial = *world().find_first<TutorialHandler>();
  tutorial.StartDownTutorial();
  step();
  tutorial.StartLeftTutorial();
  step();
  ASSERT_TRUE(shown("DownTutorialPanel"));
  ASSERT_TRUE(shown("LeftTutorialPanel"));
  std::vector<std::string> order;
  for (const ui::WidgetDraw& d : ui::layout_widgets(world())) {
    const std::string& name = d.widget->game_object().name();
    if (name == "DownTutorialPanel" || name == "LeftTutorialPanel") order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"DownTutorialPanel", "LeftTutorialPanel"}));
  EXPECT_EQ(world().find_object("LeftTutorialPanel")->get_component<ui::Panel>()->background.a,
            1.f);
}

}  // namespace
}  // namespace skycar::testing
