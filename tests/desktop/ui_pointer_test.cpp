/*
 * Checks how mouse positions turn into clicks, holds and slider values. widget_at finds the widget
 * under a point in a computed layout, and UiPointer keeps the pressed widget from down through
 * move to up or cancel. The order of these calls matters: a click needs a down and an up over the
 * same button, and a release without a press does nothing.
 */
#include "platform/render/desktop/ui_pointer.hpp"

#include <gtest/gtest.h>

#include "desktop_test_world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace skycar::desktop {
namespace {

using ui::UiRect;

class UiPointerTest : public DesktopWorldTest {
 protected:
  // Lays the widgets out again on each call, so a panel shown or hidden just before is taken into
  // account.
  ui::Widget* at(float x, float y) { return widget_at(ui::layout_widgets(world()), {x, y}); }
};

TEST_F(UiPointerTest, TheTopMostWidgetThatCatchesThePointerWins) {
  int clicks = 0;
  auto& below = counting_button("below", UiRect::pixels(0, 0, 200, 200), clicks);
  auto& above = counting_button("above", UiRect::pixels(50, 50, 100, 100), clicks);
  widget<ui::Text>("label", UiRect::pixels(0, 0, 200, 200));  // on top, but lets clicks through
  auto& clear = widget<ui::Panel>("layout", UiRect::pixels(0, 0, 200, 200));
  clear.background = ui::kClear;
  EXPECT_EQ(at(10, 10), &below);
  // The point is inside both buttons, as above spans 50 to 150, and the one created later wins.
  EXPECT_EQ(at(60, 60), &above);
  EXPECT_EQ(at(300, 300), nullptr);

  auto& dialog = widget<ui::Panel>("dialog", UiRect::pixels(0, 0, 100, 100));
  EXPECT_EQ(at(60, 60), nullptr) << "an opaque panel covers the buttons";
  EXPECT_EQ(at(160, 160), &below);
  dialog.game_object().set_active(false);
  EXPECT_EQ(at(60, 60), &above);
}

TEST_F(UiPointerTest, AnIconOnAButtonPassesThePointerToTheButton) {
  int clicks = 0;
  auto& button = counting_button("button", UiRect::pixels(100, 100, 100, 50), clicks);
  widget<ui::Image>("icon", UiRect::pixels(10, 10, 30, 30), &button.game_object());
  // A child drawn outside its button catches the pointer without taking it.
  widget<ui::Image>("badge", UiRect::pixels(-60, 0, 30, 30), &button.game_object());
  // The icon's place is relative to the button: 100 + 10 = 110, up to 140. The point is therefore
  // on the icon, yet the button is found.
  EXPECT_EQ(at(115, 115), &button);
  // The badge starts at 100 - 60 = 40 and ends at 70, left of the button. The point hits it but
  // gives no widget.
  EXPECT_EQ(at(50, 110), nullptr);
}

TEST_F(UiPointerTest, AButtonClicksWhenLetGoOverIt) {
  int clicks = 0;
  counting_button("b", UiRect::pixels(0, 0, 100, 100), clicks);
  UiPointer p;
  p.down(world(), {10, 10});
  EXPECT_EQ(clicks, 0);
  p.up(world(), {20, 20});
  EXPECT_EQ(clicks, 1);
  p.down(world(), {10, 10});
  // Moving off the button does not click by itself; where the release happens decides.
  p.move(world(), {300, 10});
  p.up(world(), {300, 10});  // dragged off before letting go
  p.up(world(), {10, 10});   // a release without a press
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, DisabledButtonsDoNotClick) {
  int clicks = 0;
  auto& b = counting_button("b", UiRect::pixels(0, 0, 100, 100), clicks);
  b.interactable = false;
  UiPointer p;
  p.down(world(), {10, 10});
  p.up(world(), {10, 10});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, HeldButtonsAreHeldFromPressToReleaseWhereverItHappens) {
  auto& hold = widget<input::HoldButton>("h", UiRect::pixels(0, 0, 100, 100));
  UiPointer p;
  p.down(world(), {10, 10});
  EXPECT_TRUE(hold.held());
  // The hold button stays the pressed widget while the pointer is elsewhere, which is how the
  // later release reaches it.
  EXPECT_EQ(p.pressed(), &hold);
  p.move(world(), {500, 500});
  EXPECT_TRUE(hold.held());
  p.up(world(), {500, 500});
  EXPECT_FALSE(hold.held());
  p.down(world(), {10, 10});
  p.cancel();  // the window lost focus
  EXPECT_FALSE(hold.held());
}

TEST_F(UiPointerTest, InteractableSlidersFollowADrag) {
  auto& s = widget<ui::Slider>("volume", UiRect::pixels(100, 0, 200, 20));
  s.set_max_value(10.f);
  UiPointer p;
  p.down(world(), {150, 10});
  // The track runs from 100 to 300, so 150 is (150 - 100) / 200 = 0.25 of the way, and 0.25 * 10 =
  // 2.5.
  EXPECT_FLOAT_EQ(s.value(), 2.5f);
  p.move(world(), {400, 10});
  // 400 is past the right end, so the value is held at the maximum.
  EXPECT_FLOAT_EQ(s.value(), 10.f);
  p.up(world(), {400, 10});
  p.move(world(), {100, 10});
  EXPECT_FLOAT_EQ(s.value(), 10.f) << "no drag after letting go";

  s.interactable = false;  // a health bar
  p.down(world(), {100, 10});
  // A press at the left end would set 0 if the slider still took input.
  EXPECT_FLOAT_EQ(s.value(), 10.f);
}

TEST_F(UiPointerTest, AClickThatSwitchesScenesLeavesThePointerSafe) {
  scene("Other", [](World&) {});
  auto& b = widget<ui::Button>("go", UiRect::pixels(0, 0, 100, 100));
  // The listener switches scenes from inside up, while the pointer is still dealing with the
  // button of the old scene.
  b.add_listener([this] { world().load_scene("Other"); });
  UiPointer p;
  p.down(world(), {10, 10});
  p.up(world(), {10, 10});
  EXPECT_EQ(world().active_scene(), "Other");
  EXPECT_EQ(p.pressed(), nullptr);
  // With no widget pressed any more, a further release and a cancel must both do nothing.
  p.up(world(), {10, 10});
  p.cancel();
}

}  // namespace
}  // namespace skycar::desktop
