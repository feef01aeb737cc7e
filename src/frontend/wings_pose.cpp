/*
 * Turns objects a little each frame, scaled by the frame time so that speed does not depend on
 * frame rate.
 */
#include "frontend/wings_pose.hpp"

#include "platform/world/animator.hpp"

namespace skycar {

void WingsPose::update() {
  // A missing animator counts as closed. With the default values a full swing of 80 degrees takes
  // half a second.
  bool open = animator && animator->current_state() == kOpenState;
  angle_ = move_towards(angle_, open ? openAngle : closedAngle,
                        degreesPerSecond * world().time().delta_time());
  // The left wing rolls up counter-clockwise, the right one clockwise.
  if (leftWing) leftWing->transform().set_local_euler_angles({0.f, 0.f, -angle_});
  if (rightWing) rightWing->transform().set_local_euler_angles({0.f, 0.f, angle_});
}

void ShowcaseTurntable::update() {
  transform().rotate({0.f, degreesPerSecond * world().time().delta_time(), 0.f});
}

}  // namespace skycar
