#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"

namespace skycar {

class PhysicsSystem;
class World;

// Where the colliders of one layer mask stand this frame, gathered by a single broad-phase
// query and shared by every enemy that searches that mask. An enemy whose box lies clear of
// all of them skips its own query, which could have found nothing; the others query as usual.
// Without it every enemy's query walks all the scenery and enemies inside its box, and that
// grows with the number of enemies.
class LayerSight {
 public:
  // The world's sight of `mask`, refreshed once a frame.
  static LayerSight& of(World& world, PhysicsSystem& physics, std::uint32_t mask);

  // False when no collider on the mask comes near the box (aligned with the world axes).
  bool may_overlap(Vec3 center, Vec3 half_extents) const;

 private:
  void refresh(World& world, PhysicsSystem& physics);

  std::uint32_t mask_ = 0;
  std::int64_t frame_ = -1;
  std::vector<Aabb> bounds_;  // widened by kMargin
};

}  // namespace skycar
