#pragma once

#include "platform/core/math.hpp"

namespace skycar {

class Collider;
class GameObject;
class Rigidbody;

// One contact as seen by the component receiving on_collision_enter: everything describes the
// other side.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  GameObject* game_object = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;     // the other side's body; null for static scenery
  Vec3 point{0.f};                    // a contact point in world space
  Vec3 normal{0.f};                   // points from the other collider toward this one
  Vec3 relative_velocity{0.f};        // the other's velocity minus this one's, before impact
};

}  // namespace skycar
