#include "platform/render/desktop/menu_focus.hpp"

#include <gtest/gtest.h>

#include "desktop_test_world.hpp"
#include "platform/ui/slider.hpp"

namespace skycar::desktop {
namespace {

// A menu of three buttons in a column and one beside the middle one, over a panel that covers
// a button of the screen behind it.
class MenuFocusTest : public DesktopWorldTest {
 protected:
  MenuFocusTest() {
    counting_button("behind", ui::UiRect::pixels(400, 250, 50, 50), behind);
    GameObject& panel =
        widget<ui::Panel>("menu", ui::UiRect::pixels(100, 100, 600, 500)).game_object();
    counting_button("play", ui::UiRect::pixels(10, 10, 100, 40), play, &panel);
    counting_button("store", ui::UiRect::pixels(10, 70, 100, 40), store, &panel);
    counting_button("help", ui::UiRect::pixels(10, 130, 100, 40), help, &panel);
    counting_button("back", ui::UiRect::pixels(200, 70, 100, 40), back, &panel);
    step();
  }

  std::string focused() {
    const ui::Widget* b = focus.shown(world());
    return b ? b->game_object().name() : "none";
  }

  MenuFocus focus;
  int behind = 0, play = 0, store = 0, help = 0, back = 0;
};

TEST_F(MenuFocusTest, ArrowsWalkTheButtonsOfThePanelOnTopAndEnterPressesOne) {
  EXPECT_EQ(focused(), "none");  // hidden until a menu key is used
  struct Step {
    FocusMove move;
    const char* lands_on;
  };
  // The first Down only reveals the focus on play. At an edge, such as the second Right on back or
  // the second Down on help, the focus stays put without wrapping, and move still returns true.
  const Step steps[] = {{FocusMove::Down, "play"},  {FocusMove::Down, "store"},
                        {FocusMove::Right, "back"}, {FocusMove::Right, "back"},
                        {FocusMove::Left, "store"}, {FocusMove::Down, "help"},
                        {FocusMove::Down, "help"},  {FocusMove::Up, "store"}};
  for (const Step& s : steps) {
    EXPECT_TRUE(focus.move(world(), s.move));
    EXPECT_EQ(focused(), s.lands_on);
  }
  EXPECT_TRUE(focus.press(world()));
  EXPECT_EQ(store, 1);
  EXPECT_EQ(behind + play + help + back, 0);
}

TEST_F(MenuFocusTest, WhileALevelIsDrivenTheKeysAreTheGames) {
  world().find_object("menu")->set_active(false);
  widget<input::HoldButton>("gas", ui::UiRect::pixels(900, 500, 100, 100));
  step();
  // behind is still an active button here, yet no key may reach it while the hold button is on the
  // screen.
  EXPECT_FALSE(focus.move(world(), FocusMove::Down));
  EXPECT_FALSE(focus.press(world()));
  EXPECT_EQ(behind, 0);
}

TEST_F(MenuFocusTest, ADialogueWithOneButtonTakesEnterAtOnce) {
  world().find_object("menu")->set_active(false);
  GameObject& dialogue =
      widget<ui::Panel>("dialogue", ui::UiRect::pixels(300, 200, 400, 200)).game_object();
  int ok = 0;
  counting_button("ok", ui::UiRect::pixels(10, 10, 100, 40), ok, &dialogue);
  step();
  // No move comes first: press must find the button of the dialogue without the focus having been
  // shown.
  EXPECT_TRUE(focus.press(world()));
  EXPECT_EQ(ok, 1);
}

// Left and Right change a focused slider by a tenth of its range, inside the range and by whole
// steps where it keeps whole numbers; Up and Down leave it.
TEST_F(MenuFocusTest, ArrowsChangeAFocusedSliderAndLeaveItUpOrDown) {
  GameObject& panel = *world().find_object("menu");
  auto& volume = widget<ui::Slider>("volume", ui::UiRect::pixels(10, 200, 200, 30), &panel);
  volume.set_value(0.5f);
  auto& level = widget<ui::Slider>("level", ui::UiRect::pixels(10, 250, 200, 30), &panel);
  level.set_max_value(4.f);
  level.set_whole_numbers(true);
  step();
  focus.focus_on(volume);
  struct Case {
    FocusMove move;
    const char* lands_on;
    float volume, level;
  };
  const Case cases[] = {
      {FocusMove::Right, "volume", 0.6f, 0.f}, {FocusMove::Left, "volume", 0.5f, 0.f},
      {FocusMove::Down, "level", 0.5f, 0.f},   {FocusMove::Right, "level", 0.5f, 1.f},
      {FocusMove::Left, "level", 0.5f, 0.f},   {FocusMove::Left, "level", 0.5f, 0.f},
      {FocusMove::Up, "volume", 0.5f, 0.f},    {FocusMove::Up, "help", 0.5f, 0.f},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(focus.move(world(), c.move));
    EXPECT_EQ(focused(), c.lands_on);
    EXPECT_NEAR(volume.value(), c.volume, 1e-5f);
    EXPECT_FLOAT_EQ(level.value(), c.level);
  }
  focus.focus_on(volume);
  for (int i = 0; i < 8; ++i) focus.move(world(), FocusMove::Right);
  EXPECT_FLOAT_EQ(volume.value(), 1.f);
  EXPECT_TRUE(focus.press(world())) << "Enter on a slider changes nothing";
  EXPECT_EQ(play + store + help + back, 0);
}

// A screen drawn over everything that offers nothing to press (an ad loading) swallows the
// menu keys: nothing under it is reached, and the keys are not the game's either.
TEST_F(MenuFocusTest, ACoverWithoutControlsSwallowsTheKeys) {
  focus.show();
  widget<ui::Panel>("loading", ui::UiRect::fill());
  step();
  EXPECT_EQ(menu_on_top(world()).kind, MenuOnTop::Kind::Blocked);
  EXPECT_TRUE(focus.move(world(), FocusMove::Down));
  EXPECT_TRUE(focus.press(world()));
  EXPECT_EQ(focused(), "none");
  EXPECT_EQ(behind + play + store + help + back, 0);
}

// A screen that opens while the focus shows starts on its first control, and closing it returns
// the focus to where it was.
TEST_F(MenuFocusTest, AScreenOpenedByKeysStartsOnItsFirstControl) {
  focus.move(world(), FocusMove::Down);
  focus.move(world(), FocusMove::Down);
  ASSERT_EQ(focused(), "store");
  GameObject& dialogue = widget<ui::Panel>("dialogue", ui::UiRect::fill()).game_object();
  int yes = 0, no = 0;
  counting_button("yes", ui::UiRect::pixels(300, 300, 100, 40), yes, &dialogue);
  counting_button("no", ui::UiRect::pixels(500, 300, 100, 40), no, &dialogue);
  step();
  EXPECT_EQ(focused(), "yes");
  dialogue.set_active(false);
  step();
  EXPECT_EQ(focused(), "store");
  focus.hide();  // the mouse was used
  EXPECT_EQ(focused(), "none");
}

}  // namespace
}  // namespace skycar::desktop
