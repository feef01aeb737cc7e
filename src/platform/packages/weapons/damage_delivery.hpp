#pragma once

#include <cstdint>

#include <vector>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/damage_package.hpp"
#include "platform/packages/weapons/target_tags.hpp"

namespace skycar {

class Collider;

inline constexpr std::string_view kApplyDamage = "ApplyDamage";

// Whether some component of the object answers "ApplyDamage".
bool takes_damage(const GameObject& object);

// The object a hit on this collider is reported to: the collider's own object when it takes
// damage, else its nearest ancestor that does (a vehicle whose colliders sit on child parts),
// else the collider's object, which then ignores the message.
GameObject& struck_object(const Collider& collider);

// Sends "ApplyDamage" with the package; an object without a receiver ignores it.
void send_damage(GameObject& target, const DamagePackage& package);

// Sends "ApplyDamage" once to every struck object overlapping the sphere whose tag (or whose
// collider's object's tag) is one of `tags`, in the order physics returns the colliders.
// Returns the objects reached. Needs the physics system; without it nothing is hit.
std::vector<GameObject*> apply_area_damage(World& world, Vec3 center, float radius,
                                           const DamagePackage& package, const TargetTags& tags);

// The nearest live, active object with one of `tags` within `range` of `origin` and within
// `half_angle` degrees of `forward` (180: all round). `ignore` and its descendants are skipped,
// and with `sight_mask` so is any object hidden from `origin` behind a collider on those layers.
GameObject* find_target_in_cone(World& world, Vec3 origin, Vec3 forward, float range,
                                float half_angle, const TargetTags& tags,
                                const GameObject* ignore = nullptr, std::uint32_t sight_mask = 0);

// Whether a ray from `from` to `to` meets no collider on `mask` (true for a mask of 0).
bool in_sight(World& world, Vec3 from, Vec3 to, std::uint32_t mask);

// `object` is `ancestor` or lies below it.
bool is_within(const GameObject& object, const GameObject& ancestor);

}  // namespace skycar
