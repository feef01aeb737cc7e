/*
 * Folds an optional keyboard and an optional touch layer into one CarInputs value. The Sources
 * wrapper answers false or 0 for whatever is absent, so read can add and combine without null
 * checks. Nothing is remembered between calls.
 */
#include "platform/packages/car/car_input_map.hpp"

#include <algorithm>

#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"

namespace skycar {

namespace {

class Sources {
 public:
  Sources(const input::Keyboard* keyboard, const input::TouchControls* touch)
      : keyboard_(keyboard), touch_(touch) {}

  // The touch layer's keys include those of the keyboard it reads; asking both also covers
  // a keyboard installed without it.
  bool any_key(const std::vector<std::string>& keys) const {
    for (const auto& k : keys)
      if ((touch_ && touch_->get_key(k)) || (keyboard_ && keyboard_->get_key(k))) return true;
    return false;
  }
  bool button(const std::string& name) const {
    return !name.empty() && touch_ && touch_->get_button(name);
  }
  float axis(const std::string& name) const {
    return name.empty() || !touch_ ? 0.f : touch_->get_axis(name);
  }

 private:
  // Borrowed for the length of one read call; either may be null.
  const input::Keyboard* keyboard_;
  const input::TouchControls* touch_;
};

float one_if(bool on) {
  return on ? 1.f : 0.f;
}

}  // namespace

CarInputs CarInputMap::read(const input::Keyboard* keyboard,
                            const input::TouchControls* touch) const {
  Sources in(keyboard, touch);
  CarInputs out;
  // Opposite keys cancel to 0. A stick at 0.6 plus a right key gives 1.6, which the clamp cuts to
  // 1.
  float steer =
      in.axis(steer_axis) + one_if(in.any_key(right_keys)) - one_if(in.any_key(left_keys));
  // Back and reverse keys count separately: one of each held gives -2, so adding a forward key
  // still leaves -1, not 0.
  float throttle = in.axis(throttle_axis) + one_if(in.button(accelerate_button)) +
                   one_if(in.any_key(forward_keys)) - one_if(in.button(reverse_button)) -
                   one_if(in.any_key(back_keys)) - one_if(in.any_key(reverse_keys));
  out.steer = std::clamp(steer, -1.f, 1.f);
  out.throttle = std::clamp(throttle, -1.f, 1.f);
  out.brake = one_if(in.button(brake_button) || in.any_key(brake_keys));
  out.handbrake = in.button(handbrake_button) || in.any_key(handbrake_keys);
  out.boost = in.button(boost_button) || in.any_key(boost_keys);
  return out;
}

}  // namespace skycar
