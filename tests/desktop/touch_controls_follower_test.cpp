/*
 * Feeds key, pad and pointer input to a TouchControlsFollower and reads from the world's
 * TouchControlsView whether the touch controls are hidden. The state lives in two places: the view
 * belongs to the world, while the follower remembers which pad controls were already held. A test
 * that wants a clean start has to reset both.
 */
#include "platform/render/desktop/touch_controls_follower.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/touch_only.hpp"
#include "support/world_fixture.hpp"

namespace skycar::desktop {
namespace {

class TouchControlsFollowerTest : public ::testing::Test, public testing::WorldFixture {
 protected:
  bool hidden() { return ui::TouchControlsView::hidden(world()); }
  // The world comes from a base class, which is built before the members, so it is ready to be
  // passed here.
  TouchControlsFollower follower{world()};
};

// What the player did last decides: keys or the pad put the controls away, a click or touch
// brings them back; function keys and a pad control still held from before change nothing.
TEST_F(TouchControlsFollowerTest, TheControlsFollowWhatThePlayerUsedLast) {
  using Step = std::function<void(TouchControlsFollower&)>;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool hidden;
  };
  auto key = [](const char* k) { return [k](TouchControlsFollower& f) { f.key_down(k); }; };
  auto pad = [](std::set<std::string> held) {
    // Each call passes the whole set of controls held at that moment, so a repeated name means
    // still held, not pressed again.
    return [held](TouchControlsFollower& f) { f.pad(held); };
  };
  Step click = [](TouchControlsFollower& f) { f.pointer_down(); };
  const Case cases[] = {
      {"nothing yet", {}, false},
      {"an arrow key", {key("Up")}, true},
      {"a key, then a click", {key("W"), click}, false},
      {"the screenshot key", {key("F12")}, false},
      {"F alone fires bullets", {key("F")}, true},
      {"a pad button", {pad({"A"})}, true},
      {"a click while the stick is still held",
       {pad({"LeftStickUp"}), click, pad({"LeftStickUp"})},
       false},
      {"another pad control after the click",
       {pad({"LeftStickUp"}), click, pad({"LeftStickUp", "A"})},
       true},
      {"the pad let go", {click, pad({})}, false},
  };
  for (const Case& c : cases) {
    // The view outlasts each case, so controls hidden by the one before are brought back first.
    ui::TouchControlsView::of(world()).screen_touched();
    // A new follower per case has no memory of held pad controls; the fixture's own one gets no
    // input in this test.
    TouchControlsFollower f(world());
    for (const Step& s : c.steps) s(f);
    EXPECT_EQ(hidden(), c.hidden) << c.what;
  }
}

TEST_F(TouchControlsFollowerTest, ThePlayersOptionKeepsTheControlsInView) {
  ui::TouchControlsView::of(world()).set_always_shown(true);
  follower.key_down("Up");
  follower.pad({"A"});
  EXPECT_FALSE(hidden());
  ui::TouchControlsView::of(world()).set_always_shown(false);
  // A fresh key press follows the option's change, and now the same input that had no effect above
  // hides the controls.
  follower.key_down("Up");
  EXPECT_TRUE(hidden());
}

}  // namespace
}  // namespace skycar::desktop
