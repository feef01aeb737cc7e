#pragma once

#include "platform/core/engine.hpp"

namespace skycar::content {

// "Env": the menu background's cloud source with six cloud templates (flat white puffs that
// drift left on a Rigidbody2D), to be placed once in the scene that shows them.
Template env_template();
// One of the six clouds, by number 0 to 5.
Template cloud_template(int number);

// The frame-rate label: its own small canvas at the top of the screen with FrameRateLabel on it,
// kept across scene changes (a later scene's copy removes itself).
GameObject& build_fps_label(World& world);

// The trigger volume that knocks over scenery tagged "RigidBodyCollider": a box a little
// larger than the car's body (`body_size` around `body_centre`), mostly ahead of it.
GameObject& add_prop_bumper(GameObject& car, Vec3 body_size, Vec3 body_centre);

}  // namespace skycar::content
