/*
 * Checks on-screen controls from the press down to the queries game code makes. A hold button
 * calls its bound methods at once, while the named input or key it feeds changes at the next world
 * step. Hiding a button's panel counts as letting go, so nothing stays held out of sight. The
 * fixture installs input into a world and hangs its buttons under one panel, with small behaviours
 * as the targets of the events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/control_group.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/input_query.hpp"
#include "platform/input/install_input.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"

namespace skycar::input {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Keeps every call in order, so a test can see a missing, repeated or swapped event.
struct Flyer : Behaviour<Flyer> {
  static constexpr std::string_view kClassName = "Flyer";
  std::vector<std::string> calls;
  void UpButtonPressed() { calls.push_back("up pressed"); }
  void UpButtonLifted() { calls.push_back("up lifted"); }
  static void reflect(Reflect<Flyer>& r) {
    // Buttons bind to methods by name, so a method has to be registered here before bind can find
    // it.
    r.method("UpButtonPressed", &Flyer::UpButtonPressed)
        .method("UpButtonLifted", &Flyer::UpButtonLifted);
  }
};

// A second target for the same events; it keeps only the latest state, where Flyer keeps the
// history.
struct Tutorial : Behaviour<Tutorial> {
  static constexpr std::string_view kClassName = "Tutorial";
  bool upBtnPressed = false;
  void UpButtonPressed() { upBtnPressed = true; }
  void UpButtonLifted() { upBtnPressed = false; }
  static void reflect(Reflect<Tutorial>& r) {
    r.method("UpButtonPressed", &Tutorial::UpButtonPressed)
        .method("UpButtonLifted", &Tutorial::UpButtonLifted);
  }
};

struct TouchTest : ::testing::Test {
  World w;
  // Needs the world above it, and the touch reference below needs this member; the order of
  // declaration is the order of initialisation.
  InputSystems input = install_input(w);
  TouchControls& touch = input.touch;
  GameObject& controls = w.create_object("flyingCarControlsPanel");

  // The button is a child of the controls panel, so switching the panel off hides it too. Both
  // events go to both targets.
  HoldButton& up_button(Flyer& flyer, Tutorial& tutorial) {
    auto& b = w.create_object("btnUp", &controls).add_component<HoldButton>();
    b.on_press.bind(flyer, "UpButtonPressed");
    b.on_press.bind(tutorial, "UpButtonPressed");
    b.on_release.bind(flyer, "UpButtonLifted");
    b.on_release.bind(tutorial, "UpButtonLifted");
    return b;
  }
};

TEST_F(TouchTest, NamedInputsHaveOneFrameEdges) {
  touch.press_input("Fire1");
  w.step(kFrame);
  EXPECT_TRUE(touch.get_button_down("Fire1"));
  EXPECT_TRUE(touch.get_button("Fire1"));
  EXPECT_FALSE(touch.get_button_down("Fire3"));
  w.step(kFrame);
  EXPECT_FALSE(touch.get_button_down("Fire1"));
  // The down edge is over after one frame, but the input stays held until it is released.
  EXPECT_TRUE(touch.get_button("Fire1"));
  touch.release_input("Fire1");
  touch.press_input("Fire3");
  // One step takes in the release of one input and the press of another, and each shows its own
  // edge in the same frame.
  w.step(kFrame);
  EXPECT_TRUE(touch.get_button_up("Fire1"));
  EXPECT_TRUE(touch.get_button_down("Fire3"));
  EXPECT_FALSE(touch.get_button("Fire1"));
}

TEST_F(TouchTest, HoldButtonPressAndReleaseReachEveryTarget) {
  auto& flyer = w.create_object("FlyingCarController").add_component<Flyer>();
  auto& tutorial = w.create_object("TutorialHandler").add_component<Tutorial>();
  HoldButton& b = up_button(flyer, tutorial);

  ASSERT_EQ(find_hold_button(w, "btnUp"), &b);
  EXPECT_TRUE(b.press());
  EXPECT_FALSE(b.press());  // already held: no second press event
  EXPECT_TRUE(tutorial.upBtnPressed);
  EXPECT_TRUE(b.release());
  EXPECT_FALSE(b.release());
  EXPECT_FALSE(tutorial.upBtnPressed);
  // Exactly two entries: the refused second press and second release reached no target.
  EXPECT_EQ(flyer.calls, (std::vector<std::string>{"up pressed", "up lifted"}));
}

TEST_F(TouchTest, HoldButtonRefusesWhileNotInteractableOrHidden) {
  auto& flyer = w.create_object("f").add_component<Flyer>();
  auto& tutorial = w.create_object("t").add_component<Tutorial>();
  HoldButton& b = up_button(flyer, tutorial);
  b.interactable = false;
  EXPECT_FALSE(b.press());
  // Made interactable again, so the next refusal can only come from the hidden panel.
  b.interactable = true;
  controls.set_active(false);
  EXPECT_FALSE(b.press());
  EXPECT_TRUE(flyer.calls.empty());
}

TEST_F(TouchTest, HidingAHeldButtonLetsGo) {
  auto& flyer = w.create_object("f").add_component<Flyer>();
  auto& tutorial = w.create_object("t").add_component<Tutorial>();
  HoldButton& b = up_button(flyer, tutorial);
  // Ties the button to a named input, which game code can query without knowing the button.
  b.input_name = "Fire1";
  b.press();
  w.step(kFrame);
  EXPECT_TRUE(touch.get_button("Fire1"));

  controls.set_active(false);
  // The button lets go and its release event runs as soon as the panel is hidden, before any step;
  // the up edge of Fire1 needs the next one.
  EXPECT_FALSE(b.held());
  EXPECT_FALSE(tutorial.upBtnPressed);
  w.step(kFrame);
  EXPECT_TRUE(touch.get_button_up("Fire1"));
  EXPECT_FALSE(touch.get_button("Fire1"));
}

TEST_F(TouchTest, BackKeyComesFromTheKeyboardOrAScreenButton) {
  input.keyboard.press("Escape");
  w.step(kFrame);
  EXPECT_TRUE(touch.get_key_down("Escape"));
  // The real key is let go and a frame passes, so the later check cannot succeed through the
  // keyboard.
  input.keyboard.release("Escape");
  w.step(kFrame);

  auto& back = w.create_object("btnBack").add_component<HoldButton>();
  back.key_name = "Escape";
  back.press();
  w.step(kFrame);
  EXPECT_TRUE(touch.get_key_down("escape"));
  // The screen button is seen through the touch controls only; the keyboard does not report the
  // key as held.
  EXPECT_FALSE(input.keyboard.get_key("Escape"));
}

TEST_F(TouchTest, ControlGroupsShowAndHideTogether) {
  GameObject& ground = w.create_object("groundCarControlsPanel");
  ground.add_component<ControlGroup>().group_name = "Ground";
  GameObject& ground_extra = w.create_object("groundExtras");
  ground_extra.add_component<ControlGroup>().group_name = "Ground";
  // Already hidden before the group is, yet both calls below return 2: inactive members are found
  // and counted as well.
  ground_extra.set_active(false);
  controls.add_component<ControlGroup>().group_name = "Flying";

  EXPECT_EQ(show_control_group(w, "Ground", false), 2);
  EXPECT_FALSE(ground.active_self());
  EXPECT_TRUE(controls.active_self());
  EXPECT_EQ(show_control_group(w, "Ground", true), 2);
  EXPECT_TRUE(ground_extra.active_self());
}

}  // namespace
}  // namespace skycar::input
