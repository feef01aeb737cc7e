/*
 * Turns a collider hit or a blast sphere into "ApplyDamage" messages, and picks targets by tag,
 * distance, angle and line of sight. Receivers are found by looking the message name up in each
 * component's reflected class, so they need no common base. A blast resolves its colliders through
 * struck_object before it sends anything, while the cone search filters candidates through
 * is_within and in_sight. No state is kept between calls.
 */
#include "platform/packages/weapons/damage_delivery.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.hpp"

namespace skycar {

bool takes_damage(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->pending_destroy()) continue;
    const Member* m = c->class_info().find(kApplyDamage);
    if (m && m->kind == Member::Kind::Method && !m->is_static) return true;
  }
  return false;
}

GameObject& struck_object(const Collider& collider) {
  GameObject& own = collider.game_object();
  for (GameObject* o = &own; o; o = o->parent())
    if (takes_damage(*o)) return *o;
  return own;
}

void send_damage(GameObject& target, const DamagePackage& package) {
  target.send_message(kApplyDamage, to_value(package));
}

std::vector<GameObject*> apply_area_damage(World& world, Vec3 center, float radius,
                                           const DamagePackage& package, const TargetTags& tags) {
  std::vector<GameObject*> reached;
  auto* physics = world.find_service<PhysicsSystem>();
  if (!physics || radius <= 0.f) return reached;
  // Gather first: a receiver may destroy colliders while we go.
  std::vector<Ref<GameObject>> targets;
  for (Collider* c : physics->overlap_sphere(center, radius)) {
    GameObject& target = struck_object(*c);
    bool tagged =
        has_target_tag(tags, target.tag()) || has_target_tag(tags, c->game_object().tag());
    if (!tagged) continue;
    // A vehicle with three colliders in the sphere resolves to the same object three times; this
    // check keeps it to one message.
    if (std::find(targets.begin(), targets.end(), &target) != targets.end()) continue;
    targets.emplace_back(&target);
  }
  for (auto& t : targets) {
    GameObject* o = t.get();
    if (!o || o->pending_destroy()) continue;
    send_damage(*o, package);
    reached.push_back(o);
  }
  return reached;
}

bool is_within(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

GameObject* find_target_in_cone(World& world, Vec3 origin, Vec3 forward, float range,
                                float half_angle, const TargetTags& tags, const GameObject* ignore,
                                std::uint32_t sight_mask) {
  if (!tags) return nullptr;
  // Angles are compared as cosines: a half-angle of 60 gives 0.5, and a smaller dot product lies
  // outside the cone. Past 180 the cosine rises again, so without the cap 200 would narrow the
  // cone.
  float min_cos = std::cos(glm::radians(std::min(half_angle, 180.f)));
  Vec3 ahead = glm::length(forward) > 0.f ? glm::normalize(forward) : kForward;
  GameObject* best = nullptr;
  float best_distance = range;
  for (const std::string& tag : *tags) {
    world.each_with_tag(tag, [&](GameObject* o) {
      if (ignore && is_within(*o, *ignore)) return true;
      Vec3 to = o->transform().position() - origin;
      float d = glm::length(to);
      // The limit starts at `range` and shrinks to each accepted distance; on a tie the later
      // object wins. The ray cast comes last, so only candidates that pass the cheaper tests pay
      // for it.
      if (d > best_distance) return true;
      if (d > 0.f && glm::dot(to / d, ahead) < min_cos) return true;
      if (!in_sight(world, origin, o->transform().position(), sight_mask)) return true;
      best = o;
      best_distance = d;
      return true;
    });
  }
  return best;
}

bool in_sight(World& world, Vec3 from, Vec3 to, std::uint32_t mask) {
  auto* physics = world.find_service<PhysicsSystem>();
  float length = glm::length(to - from);
  // A zero length must leave here, before the division below.
  if (mask == 0 || !physics || length <= 0.f) return true;
  return !physics->raycast(from, (to - from) / length, length, mask);
}

}  // namespace skycar
