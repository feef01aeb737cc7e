/*
 * Reads action tables from JSON and checks how ControlMapper turns key and pad changes into held
 * buttons, clicks, axis values, named inputs and keyboard state. The mapper tests build a world
 * with a few widgets, hand the mapper a small table and feed it through key() and set_pad(). Held
 * buttons and axes are read straight after a call, while keyboard state is read after a step(),
 * which moves the world on a frame. The widget names a test creates must match those in the table,
 * since that is how the mapper finds them.
 */
#include "platform/render/desktop/controls.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "desktop_test_world.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/render/desktop/control_mapper.hpp"

namespace skycar::desktop {
namespace {

using nlohmann::json;

TEST(ControlsTable, ShippedTableBindsTheKeysThePlayerIsTold) {
  std::ifstream file("assets/controls.json");
  ASSERT_TRUE(file) << "run from the top of the repository";
  ControlsTable table = ControlsTable::from_json(json::parse(file));
  const std::pair<const char*, const char*> keys[] = {
      {"Left", "left"},        {"A", "left"},        {"Right", "right"},
      {"D", "right"},          {"Up", "up"},         {"W", "up"},
      {"Down", "down"},        {"S", "down"},        {"LeftShift", "speed"},
      {"LeftCtrl", "reverse"}, {"Space", "missile"}, {"F", "bullet"},
      {"T", "transform"},      {"Escape", "pause"}};
  for (const auto& [key, action] : keys) {
    // A missing action must end the test here, because the next check reads through the pointer.
    const ControlAction* a = table.find(action);
    ASSERT_NE(a, nullptr) << action;
    // Several keys can share an action, so the key may stand anywhere in the list. The list holds
    // std::string, so the comparison is by text and not by pointer.
    EXPECT_NE(std::find(a->keys.begin(), a->keys.end(), key), a->keys.end()) << key;
  }
  // No null check is needed: the loop has already asserted that "pause" exists, as the action for
  // Escape.
  EXPECT_TRUE(table.find("pause")->pause);
}

TEST(ControlsTable, ReadsEveryPartAndRefusesUnknownNames) {
  // The keys are in lower case on purpose: "left" must come out as "Left", or it would never match
  // the name the keyboard uses.
  ControlsTable t = ControlsTable::from_json(json::parse(R"({"actions": {"go": {
      "keys": ["left", "space"], "pad": ["A"], "hold": ["h"], "click": ["c"],
      "inputs": ["Fire1"], "axis": ["Horizontal", -1], "pause": true}}})"));
  ASSERT_EQ(t.actions.size(), 1u);
  const ControlAction& a = t.actions[0];
  EXPECT_EQ(a.keys, (std::vector<std::string>{"Left", "Space"}));  // the keyboard's spelling
  EXPECT_EQ(a.hold, std::vector<std::string>{"h"});
  EXPECT_EQ(a.click, std::vector<std::string>{"c"});
  EXPECT_EQ(a.inputs, std::vector<std::string>{"Fire1"});
  EXPECT_EQ(a.axis, "Horizontal");
  EXPECT_FLOAT_EQ(a.axis_value, -1.f);
  EXPECT_TRUE(a.pause);

  // In turn: an unknown key name, an unknown pad button, a plain string where a list belongs, and
  // a document without "actions". All four are well-formed JSON, so the exception has to come from
  // from_json and not from the parser.
  for (const char* bad : {R"({"actions": {"go": {"keys": ["Lefty"]}}})",
                          R"({"actions": {"go": {"pad": ["Triangle"]}}})",
                          R"({"actions": {"go": {"keys": "W"}}})", R"({"keys": []})"}) {
    EXPECT_ANY_THROW(ControlsTable::from_json(json::parse(bad))) << bad;
  }
}

class ControlMapperTest : public DesktopWorldTest {
 protected:
  // Fields other than the name and keys keep their defaults, so a test adds just the parts it is
  // about.
  static ControlAction action(std::string name, std::vector<std::string> keys) {
    ControlAction a;
    a.name = std::move(name);
    a.keys = std::move(keys);
    return a;
  }

  // Each action covers a different route: "up" has two keys and two hold buttons, "left" and
  // "right" pull one axis in opposite directions, "fire" holds a named input, and "transform"
  // clicks. The order of keys matters, as the first is the one a pad button stands in for.
  ControlsTable table() {
    ControlAction up = action("up", {"Up", "W"});
    up.pad = {"DPadUp"};
    up.hold = {"upButton", "accelerateButton"};
    ControlAction left = action("left", {"Left"}), right = action("right", {"Right"});
    left.axis = right.axis = "Horizontal";
    left.axis_value = -1.f;
    right.axis_value = 1.f;
    ControlAction fire = action("fire", {"Space"});
    fire.pad = {"A"};
    fire.inputs = {"Fire1"};
    ControlAction transform = action("transform", {"T"});
    transform.click = {"flyButton", "landButton"};
    // The outer braces make the table and the inner ones its list of actions.
    return {{up, left, right, fire, transform}};
  }

  // The name has to be one from a hold list in table(), or the mapper will not touch the button.
  input::HoldButton& hold(const std::string& name) {
    return widget<input::HoldButton>(name, ui::UiRect::pixels(0, 0, 10, 10));
  }
};

TEST_F(ControlMapperTest, EveryKeyReachesTheKeyboardByName) {
  ControlMapper m(world(), table());
  m.key("Q", true);  // bound to nothing
  m.key("W", true);
  step();
  // Down and up are events of a single frame, so each is read right after the step that follows
  // its key change.
  EXPECT_TRUE(keyboard().get_key_down("Q"));
  EXPECT_TRUE(keyboard().get_key("W"));
  m.key("Q", false);
  step();
  EXPECT_TRUE(keyboard().get_key_up("Q"));
}

TEST_F(ControlMapperTest, HoldsTheVisibleButtonsWhileAnyOfItsKeysIs) {
  auto& fly = hold("upButton");
  auto& drive = hold("accelerateButton");
  drive.game_object().set_active(false);  // the other vehicle form's controls
  ControlMapper m(world(), table());

  // With both keys down, releasing Up leaves W, and the button stays held; only the release of the
  // last key lets go.
  m.key("Up", true);
  m.key("W", true);
  EXPECT_TRUE(fly.held());
  EXPECT_FALSE(drive.held());
  m.key("Up", false);
  EXPECT_TRUE(fly.held()) << "W still holds the action";
  m.key("W", false);
  EXPECT_FALSE(fly.held());
  EXPECT_FALSE(m.held("up"));
}

TEST_F(ControlMapperTest, ButtonsThatAppearWhileHeldAreTakenOnTheNextUpdate) {
  auto& fly = hold("upButton");
  fly.game_object().set_active(false);
  ControlMapper m(world(), table());
  m.key("Up", true);
  EXPECT_FALSE(fly.held());
  fly.game_object().set_active(true);  // the car turned into the flying car
  // Showing the button does not press it. update() looks again for buttons of actions that are
  // still held, so it has to run after each change of visibility.
  m.update();
  EXPECT_TRUE(fly.held());
  fly.game_object().set_active(false);  // hiding lets go of it
  EXPECT_FALSE(fly.held());
  fly.game_object().set_active(true);
  m.update();
  EXPECT_TRUE(fly.held());
  m.key("Up", false);
  EXPECT_FALSE(fly.held());
}

TEST_F(ControlMapperTest, AButtonHeldByTheMouseIsNotLetGoByAKey) {
  auto& fly = hold("upButton");
  // The press is made before the mapper sees a key, so the hold belongs to someone else. The
  // mapper may release only what it pressed itself.
  ASSERT_TRUE(fly.press());
  ControlMapper m(world(), table());
  m.key("Up", true);
  m.key("Up", false);
  EXPECT_TRUE(fly.held());
}

TEST_F(ControlMapperTest, AxesAddUpAndOnlyChangesAreWritten) {
  ControlMapper m(world(), table());
  // The axis is the sum of the held actions: left alone gives -1, both give -1 + 1 = 0, and right
  // alone gives 1.
  m.key("Left", true);
  EXPECT_FLOAT_EQ(touch().get_axis("Horizontal"), -1.f);
  m.key("Right", true);
  EXPECT_FLOAT_EQ(touch().get_axis("Horizontal"), 0.f);
  m.key("Left", false);
  EXPECT_FLOAT_EQ(touch().get_axis("Horizontal"), 1.f);
  m.key("Right", false);
  // The mapper's own sum is 0 by now and pressing T leaves it at 0. Writing that unchanged 0 again
  // would wipe out the stick's 0.6.
  touch().set_axis("Horizontal", 0.6f);  // an on-screen stick
  m.key("T", true);                      // unrelated to the axis
  EXPECT_FLOAT_EQ(touch().get_axis("Horizontal"), 0.6f);
}

TEST_F(ControlMapperTest, PadStandsInForTheFirstKeyAndHoldsInputs) {
  ControlMapper m(world(), table());
  // set_pad() takes the whole set of buttons that are down, so leaving one out releases it. A
  // stands in for Space, and DPadUp for Up and not W, because Up comes first in the action's keys.
  m.set_pad({"A", "DPadUp"});
  step();
  EXPECT_TRUE(keyboard().get_key("Space"));
  EXPECT_TRUE(keyboard().get_key("Up"));
  EXPECT_TRUE(touch().get_button("Fire1"));
  m.key("Space", true);
  m.set_pad({"DPadUp"});
  step();
  EXPECT_TRUE(touch().get_button("Fire1")) << "the key still holds the action";
  m.key("Space", false);
  m.set_pad({});
  step();
  EXPECT_FALSE(touch().get_button("Fire1"));
  EXPECT_FALSE(keyboard().get_key("Up"));
}

TEST_F(ControlMapperTest, ClickActionClicksTheFirstClickableButtonOncePerPress) {
  int fly = 0, land = 0;
  // flyButton comes first in the click list but is hidden, so the click must pass on to
  // landButton.
  counting_button("flyButton", ui::UiRect::pixels(0, 0, 10, 10), fly)
      .game_object()
      .set_active(false);
  counting_button("landButton", ui::UiRect::pixels(0, 0, 10, 10), land);
  ControlMapper m(world(), table());
  m.key("T", true);
  m.update();
  // A second press without a release between is not a new press, so the count stays at 1.
  m.key("T", true);  // the system's key repeat
  m.key("T", false);
  EXPECT_EQ(fly, 0);
  EXPECT_EQ(land, 1);
}

// One press does one thing. Escape pauses or goes back, in that order: on a dialogue it
// clicks the dialogue's own back button, never one under it, and the game's keyboard does not
// see that press (the menu's own back key would act on it again); with nothing to go back
// from, the game sees it. A pad button that acts is not stood in for on the keyboard either.
TEST_F(ControlMapperTest, APressThatADialogueUsesIsNotSeenByTheGame) {
  ControlAction pause = action("pause", {"Escape"}), back = action("back", {"Escape"});
  pause.pause = true;
  back.pad = {"B"};
  // menuBack is listed first, yet the dialogue's panel fills the screen above it, so the first
  // button that can really be clicked is dialogueNo.
  back.click = {"menuBack", "dialogueNo"};
  int menu_back = 0, no = 0;
  counting_button("menuBack", ui::UiRect::pixels(10, 10, 100, 40), menu_back);
  GameObject& dialogue = widget<ui::Panel>("dialogue", ui::UiRect::fill()).game_object();
  counting_button("dialogueNo", ui::UiRect::pixels(500, 300, 100, 40), no, &dialogue);
  ControlMapper m(world(), {{pause, back}});
  step();

  m.key("Escape", true);
  step();
  EXPECT_EQ(no, 1);
  EXPECT_EQ(menu_back, 0) << "the button under the dialogue";
  EXPECT_FALSE(keyboard().get_key("Escape"));
  m.key("Escape", false);
  step();
  EXPECT_FALSE(keyboard().get_key_up("Escape")) << "nor its release";

  m.set_pad({"B"});
  step();
  EXPECT_EQ(no, 2);
  EXPECT_FALSE(keyboard().get_key("Escape"));
  m.set_pad({});

  // With the dialogue and the menu's button both hidden, no target in the click list is left to
  // use the press.
  dialogue.set_active(false);
  world().find_object("menuBack")->set_active(false);
  step();
  m.key("Escape", true);
  step();
  EXPECT_TRUE(keyboard().get_key_down("Escape")) << "nothing used it: the game's back key";
}

TEST_F(ControlMapperTest, ReleaseAllLetsGoOfEverything) {
  auto& fly = hold("upButton");
  ControlMapper m(world(), table());
  m.key("W", true);
  m.set_pad({"A"});
  // Neither W nor the pad's A is reported as released, so the button, the key and the input must
  // all be freed by this call alone.
  m.release_all();
  step();
  EXPECT_FALSE(fly.held());
  EXPECT_FALSE(keyboard().get_key("W"));
  EXPECT_FALSE(touch().get_button("Fire1"));
  m.key("W", true);  // works again afterwards
  EXPECT_TRUE(fly.held());
}

// The player's bindings replace the table's; while the options wait for a key, keys and pad
// reach only the keyboard and the options, and act on nothing.
TEST_F(ControlMapperTest, FollowsThePlayersBindingsAndStandsStillWhileOneIsChosen) {
  auto& fly = hold("upButton");
  auto& bindings = world().own(std::make_shared<input::KeyBindings>());
  bindings.add_action("up", {"Up", "W"}, {"DPadUp"});
  ASSERT_FALSE(bindings.bind("up", input::KeyBindings::Device::Keys, "I"));
  ASSERT_FALSE(bindings.bind("up", input::KeyBindings::Device::Pad, "Y"));
  ControlMapper m(world(), table());
  m.update();
  m.key("Up", true);
  EXPECT_FALSE(fly.held()) << "no longer bound";
  m.key("Up", false);
  m.key("I", true);
  EXPECT_TRUE(fly.held());
  m.key("I", false);
  m.set_pad({"Y"});
  step();
  EXPECT_TRUE(fly.held());
  EXPECT_TRUE(keyboard().get_key("Up")) << "the pad still stands in for the data's first key";
  m.set_pad({});

  bindings.set_capturing(input::KeyBindings::Device::Pad);
  m.key("I", true);
  m.set_pad({"B"});
  EXPECT_FALSE(fly.held());
  EXPECT_EQ(bindings.take_offered_pad(), "B");
  step();
  EXPECT_TRUE(keyboard().get_key("I")) << "the options read keys from the keyboard";
}

// Hints name the controls of the device the player last worked an action with.
TEST_F(ControlMapperTest, TheLastDeviceToWorkAnActionIsTheOneInUse) {
  auto& bindings = world().own(std::make_shared<input::KeyBindings>());
  using Device = input::KeyBindings::Device;
  ControlMapper m(world(), table());
  EXPECT_EQ(bindings.in_use(), Device::Keys);
  // A works "fire", so the pad takes over. Q works no action and an empty pad is only a release,
  // so neither switches the device; W works "up" and switches it back.
  m.set_pad({"A"});
  EXPECT_EQ(bindings.in_use(), Device::Pad);
  m.key("Q", true);  // bound to nothing
  EXPECT_EQ(bindings.in_use(), Device::Pad);
  m.set_pad({});
  EXPECT_EQ(bindings.in_use(), Device::Pad) << "letting go changes nothing";
  m.key("W", true);
  EXPECT_EQ(bindings.in_use(), Device::Keys);
}

}  // namespace
}  // namespace skycar::desktop
