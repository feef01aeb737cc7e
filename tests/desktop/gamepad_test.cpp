/*
 * Checks that a pad's buttons, sticks and triggers come out of Gamepad under the names the
 * controls table uses. The fixture attaches a virtual controller through SDL, sets its state
 * directly, and the test reads the result from held.
 */
#include "platform/render/desktop/gamepad.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace skycar::desktop {
namespace {

// SDL's virtual game controller stands in for a plugged-in pad.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  // Undone in reverse: close the joystick, detach the device, then leave the subsystem. The guards
  // cover tests that never plug in.
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void plug_in() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    // A handle of the test's own, needed to set buttons and axes; Gamepad finds the device for
    // itself.
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
  }

  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, NothingIsHeldWithoutAPad) {
  Gamepad pad;
  EXPECT_TRUE(pad.held().empty());
  EXPECT_FALSE(pad.connected());
}

TEST_F(GamepadTest, ButtonsSticksAndTriggersHaveOurNames) {
  // Created before the device is attached, so the pad has to be noticed later and not just at
  // construction.
  Gamepad pad;
  plug_in();
  EXPECT_TRUE(pad.held().empty());
  EXPECT_TRUE(pad.connected()) << "found when plugged in while the game runs";
  button(SDL_CONTROLLER_BUTTON_A, true);
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // pushed up
  // Axes run to about 32767, so 8000 is roughly a quarter of the way and must not count, while
  // -30000 does.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 8000);    // a little to the right: not enough
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);
  EXPECT_EQ(pad.held(), (std::set<std::string>{"A", "DPadLeft", "LeftStickUp", "RightTrigger"}));
  button(SDL_CONTROLLER_BUTTON_A, false);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(pad.held(), (std::set<std::string>{"DPadLeft", "RightTrigger"}));
  for (const std::string& name : pad.held()) EXPECT_TRUE(is_pad_control_name(name)) << name;
}

}  // namespace
}  // namespace skycar::desktop
