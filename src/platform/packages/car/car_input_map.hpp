#pragma once

#include <string>
#include <vector>

namespace skycar {

namespace input {
class Keyboard;
class TouchControls;
}  // namespace input

// What the driver asks of the car this step.
struct CarInputs {
  float throttle = 0.f;  // -1 full reverse .. 1 full ahead
  float brake = 0.f;     // 0..1
  float steer = 0.f;     // -1 left .. 1 right
  bool handbrake = false;
  bool boost = false;

  friend bool operator==(const CarInputs&, const CarInputs&) = default;
};

// Which touch inputs and keys drive the car. Content may rename or rebind any of them; an
// empty name or list binds nothing. Sources add up and the sums are clamped, so a touch
// stick and the keyboard can be used together.
struct CarInputMap {
  // Touch-control layer.
  std::string steer_axis = "Horizontal";
  std::string throttle_axis = "Vertical";
  std::string accelerate_button = "Accelerate";
  std::string reverse_button = "Reverse";
  std::string brake_button = "Brake";
  std::string handbrake_button = "Handbrake";
  std::string boost_button = "Speed";

  // Keys, also when a screen button stands for one.
  std::vector<std::string> left_keys{"Left", "A"};
  std::vector<std::string> right_keys{"Right", "D"};
  std::vector<std::string> forward_keys{"Up", "W"};
  std::vector<std::string> back_keys{"Down", "S"};
  std::vector<std::string> reverse_keys{"LeftCtrl"};
  std::vector<std::string> brake_keys{};
  std::vector<std::string> handbrake_keys{"Space"};
  std::vector<std::string> boost_keys{"LeftShift"};

  // Either source may be missing.
  CarInputs read(const input::Keyboard* keyboard, const input::TouchControls* touch) const;
};

}  // namespace skycar
