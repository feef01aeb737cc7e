#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace skycar::desktop {

// Our names for what a gamepad offers: its buttons, and the sticks and triggers read as
// buttons once pushed far enough.
inline constexpr std::array<std::string_view, 23> kPadControlNames = {"A",
                                                                      "B",
                                                                      "X",
                                                                      "Y",
                                                                      "Back",
                                                                      "Start",
                                                                      "Guide",
                                                                      "LeftShoulder",
                                                                      "RightShoulder",
                                                                      "LeftStick",
                                                                      "RightStick",
                                                                      "DPadUp",
                                                                      "DPadDown",
                                                                      "DPadLeft",
                                                                      "DPadRight",
                                                                      "LeftStickLeft",
                                                                      "LeftStickRight",
                                                                      "LeftStickUp",
                                                                      "LeftStickDown",
                                                                      "RightStickUp",
                                                                      "RightStickDown",
                                                                      "LeftTrigger",
                                                                      "RightTrigger"};

bool is_pad_control_name(std::string_view name);

// The first game controller plugged in (SDL GameController), polled once a frame. Pads may
// come and go while the game runs; without one nothing is held.
class Gamepad {
 public:
  Gamepad();
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // What is held now, by the names above. Call after the window's events were polled.
  std::set<std::string> held();
  bool connected() const { return controller_ != nullptr; }
  std::string name() const;

 private:
  void connect();

  void* controller_ = nullptr;  // SDL_GameController*
  bool initialised_ = false;
};

}  // namespace skycar::desktop
