#include "platform/render/desktop/menu_focus.hpp"

#include <gtest/gtest.h>

#include "desktop_test_world.hpp"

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
  EXPECT_TRUE(focus.press(world()));
  EXPECT_EQ(ok, 1);
}

}  // namespace
}  // namespace skycar::desktop
