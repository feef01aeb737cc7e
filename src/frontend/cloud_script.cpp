/*
 * Drives a background cloud by setting its body's velocity on each physics step, then trades it
 * for a new one at the left edge.
 */
#include "frontend/cloud_script.hpp"

#include "frontend/environment_script.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace skycar {

void CloudScript::reflect(Reflect<CloudScript>& r) {
  r.field("velocityValue", &CloudScript::velocityValue);
}

void CloudScript::start() {
  // At -3 the trip from the spawn point at 15 to -15 takes 10 seconds; a draw near 0 barely moves.
  velocityValue = world().random().range(-3.f, 0.f);
}

void CloudScript::fixed_update() {
  if (leaving_) return;
  if (auto* body = game_object().get_component<Rigidbody2D>())
    body->set_velocity({velocityValue, 0.f});
  if (transform().local_position().x > kLeaveX) return;
  leaving_ = true;
  if (GameObject* env = world().find_object("Env", false))
    if (auto* source = env->get_component<EnvironmentScript>()) source->CreateClouds();
  world().destroy(game_object());
}

}  // namespace skycar
