/*
 * Checks how pressed keys and touch inputs turn into car inputs, first by reading the map alone
 * and then with a driven car. The mapping tests press inputs, begin a frame on each device and
 * compare the whole result. The player tests attach CarInput to a car, so that keys pressed on the
 * world's keyboard reach the controller as the world steps.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "car_fixture.hpp"

namespace skycar::test {
namespace {

// One set of held inputs and the car inputs expected from it; a steer_axis of 0 means the stick
// isn't touched.
struct MappingCase {
  const char* name;
  std::vector<std::string> keys;
  std::vector<std::string> buttons;
  float steer_axis;
  CarInputs expected;
};

class CarInputMapping : public ::testing::TestWithParam<MappingCase> {
 protected:
  // The keyboard is declared first because touch is built with a pointer to it.
  input::Keyboard keyboard;
  input::TouchControls touch{&keyboard};
  World world;

  void apply(const MappingCase& c) {
    for (const auto& k : c.keys) keyboard.press(k);
    for (const auto& b : c.buttons) touch.press_input(b);
    if (c.steer_axis != 0.f) touch.set_axis("Horizontal", c.steer_axis);
    // Everything is pressed before the frame begins, and the map is read only after that.
    keyboard.begin_frame(world);
    touch.begin_frame(world);
  }
};

TEST_P(CarInputMapping, KeysAndTouchInputsBecomeCarInputs) {
  const MappingCase& c = GetParam();
  apply(c);
  // Comparing whole structs also fails when an input that wasn't pressed shows up.
  EXPECT_EQ(CarInputMap{}.read(&keyboard, &touch), c.expected);
  // Cases that use keys alone must read the same when there is no touch layer at all.
  if (c.buttons.empty() && c.steer_axis == 0.f) {
    EXPECT_EQ(CarInputMap{}.read(&keyboard, nullptr), c.expected) << "keyboard without touch layer";
  }
}

// Opposite keys add up to zero, and two keys for one direction still give 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, CarInputMapping,
    ::testing::Values(
        MappingCase{"nothing", {}, {}, 0.f, {}},
        MappingCase{"up_arrow", {"Up"}, {}, 0.f, {.throttle = 1.f}},
        MappingCase{"w", {"W"}, {}, 0.f, {.throttle = 1.f}},
        MappingCase{"s", {"S"}, {}, 0.f, {.throttle = -1.f}},
        MappingCase{"left_ctrl_reverses", {"LeftCtrl"}, {}, 0.f, {.throttle = -1.f}},
        MappingCase{"a_steers_left", {"A"}, {}, 0.f, {.steer = -1.f}},
        MappingCase{"right_arrow", {"Right"}, {}, 0.f, {.steer = 1.f}},
        MappingCase{"left_and_right_cancel", {"Left", "D"}, {}, 0.f, {}},
        MappingCase{"both_forward_keys_clamp", {"Up", "W"}, {}, 0.f, {.throttle = 1.f}},
        MappingCase{
            "left_shift_boosts", {"W", "LeftShift"}, {}, 0.f, {.throttle = 1.f, .boost = true}},
        MappingCase{"space_handbrake", {"Space"}, {}, 0.f, {.handbrake = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last case adds a full key to a stick at 0.6, and the sum of 1.6 is held to 1.
INSTANTIATE_TEST_SUITE_P(
    Touch, CarInputMapping,
    ::testing::Values(MappingCase{"accelerate", {}, {"Accelerate"}, 0.f, {.throttle = 1.f}},
                      MappingCase{"reverse", {}, {"Reverse"}, 0.f, {.throttle = -1.f}},
                      MappingCase{"brake", {}, {"Brake"}, 0.f, {.brake = 1.f}},
                      MappingCase{"speed", {}, {"Speed"}, 0.f, {.boost = true}},
                      MappingCase{"handbrake", {}, {"Handbrake"}, 0.f, {.handbrake = true}},
                      MappingCase{"stick", {}, {}, 0.4f, {.steer = 0.4f}},
                      MappingCase{"stick_plus_key_clamps", {"Right"}, {}, 0.6f, {.steer = 1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarInputMap, ContentCanRebindAndUnbind) {
  World world;
  input::Keyboard keyboard;
  CarInputMap map;
  // Assigning a list replaces the default keys, so LeftShift no longer boosts; an empty list
  // leaves W without effect.
  map.boost_keys = {"B"};
  map.forward_keys = {};
  keyboard.press("LeftShift");
  keyboard.press("W");
  keyboard.begin_frame(world);
  EXPECT_EQ(map.read(&keyboard, nullptr), CarInputs{});
  keyboard.press("B");
  keyboard.begin_frame(world);
  EXPECT_TRUE(map.read(&keyboard, nullptr).boost);
}

class PlayerCar : public CarFixture {
 protected:
  GameObject& car = make_car();
  CarController& controller = *car.get_component<CarController>();
  CarInput& player = car.add_component<CarInput>();
};

TEST_F(PlayerCar, DrivenByTheKeyboardAlone) {
  // Lets the car settle on its springs before driving.
  seconds(0.5);
  input.keyboard.press("W");
  input.keyboard.press("LeftShift");
  seconds(4.0);
  EXPECT_GT(controller.speed(), 40.f);
  EXPECT_TRUE(controller.inputs.boost);

  // W has to be let go first, as it would cancel the reverse throttle of LeftCtrl.
  input.keyboard.release_all();
  input.keyboard.press("LeftCtrl");
  seconds(6.0);
  EXPECT_NEAR(controller.speed(), -8.f, 0.3f);
}

TEST_F(PlayerCar, DisabledInputLeavesTheInputsToCode) {
  player.set_enabled(false);
  input.keyboard.press("W");
  // Written once and never again: it must last the full 2 s although W is held, which would drive
  // the car forward if the disabled component still wrote its inputs.
  controller.inputs.throttle = -1.f;
  seconds(2.0);
  EXPECT_LT(controller.speed(), -5.f);
}

}  // namespace
}  // namespace skycar::test
