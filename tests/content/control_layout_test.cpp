/*
 * Checks which on-screen controls a level draws in its driving and flying forms, and where. The
 * tests take a snapshot with drawn_controls and count labels in it, taking a new one after each
 * change of form or input, since an old snapshot does not follow the world. Both loops drive first
 * and fly second, because fly only switches in that direction.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "gameplay_scene_fixture.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/touch_only.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::testing {
namespace {

// Holds copies of the texts, so a snapshot stays readable whatever happens to the widgets later.
struct DrawnControl {
  std::string name, label;
  ui::ScreenRect rect;
};

// The level's on-screen controls as drawn now, with their labels.
class ControlLayoutTest : public GameplaySceneTest {
 protected:
  std::vector<DrawnControl> drawn_controls() {
    std::vector<DrawnControl> out;
    // Works from the layout's own result, so a control that the layout leaves out is not counted;
    // widgets of other kinds are skipped by the casts.
    for (const ui::WidgetDraw& d : ui::layout_widgets(world())) {
      const std::string& name = d.widget->game_object().name();
      if (auto* b = dynamic_cast<ui::Button*>(d.widget)) out.push_back({name, b->label, d.rect});
      if (auto* h = dynamic_cast<input::HoldButton*>(d.widget))
        out.push_back({name, h->label, d.rect});
    }
    return out;
  }
  // Comparing with exactly 1 also catches both forms' buttons being drawn together, which would
  // give 2.
  long labelled(const std::vector<DrawnControl>& controls, const std::string& label) {
    return std::count_if(controls.begin(), controls.end(),
                         [&](const DrawnControl& c) { return c.label == label; });
  }
  void fly() {
    controller().call("CarToFlyCar");
    step(3);
  }
};

const char* const kSteering[] = {"LEFT", "RIGHT", "GAS", "BRAKE", "UP", "DOWN", "BOOST", "REVERSE"};

TEST_F(ControlLayoutTest, EachFormShowsOneGunOneMissileAndItsSteeringInTheLowerThird) {
  play_level(2);
  for (bool flying : {false, true}) {
    if (flying) fly();
    auto controls = drawn_controls();
    EXPECT_EQ(labelled(controls, "GUN"), 1) << (flying ? "flying" : "driving");
    EXPECT_EQ(labelled(controls, "MISSILE"), 1) << (flying ? "flying" : "driving");
    for (const DrawnControl& c : controls) {
      if (std::find(std::begin(kSteering), std::end(kSteering), c.label) == std::end(kSteering))
        continue;
      // Screen y grows downwards, so with a reference height of 720 the control would have to
      // start at 480 or more.
      EXPECT_GE(c.rect.y, ui::kReferenceHeight * 2.f / 3.f) << c.name;
    }
  }
}

// Steering out of view (a player on keys) leaves the weapon choice, and a press by name still
// drives, as scripts do.
TEST_F(ControlLayoutTest, SteeringOutOfViewLeavesTheWeaponChoiceAndStillTakesPressesByName) {
  play_level(2);
  ui::TouchControlsView::of(world()).keys_used();
  for (bool flying : {false, true}) {
    if (flying) fly();
    auto controls = drawn_controls();
    for (const char* label : kSteering)
      EXPECT_EQ(labelled(controls, label), 0) << label << (flying ? " flying" : " driving");
    EXPECT_EQ(labelled(controls, "GUN"), 1);
    EXPECT_EQ(labelled(controls, "MISSILE"), 1);
  }
  // The car is flying by now and UP is not drawn, yet the press must still be accepted.
  auto* up = world().find_object("btnUp")->get_component<input::HoldButton>();
  EXPECT_TRUE(up->press());
  EXPECT_TRUE(up->release());

  // A touch brings the steering back, and the layout shows it without a frame being stepped.
  ui::TouchControlsView::of(world()).screen_touched();
  EXPECT_EQ(labelled(drawn_controls(), "UP"), 1);
}

}  // namespace
}  // namespace skycar::testing
