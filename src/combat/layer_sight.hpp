#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"

namespace skycar {

class PhysicsSystem;
class World;

// Where the colliders of one layer mask stand this frame, gathered by a single broad-phase
// query and shared by every enemy that searches that mask. Without it every enemy's query walks
// all the scenery and enemies inside its box, which grows with the number of enemies.
class LayerSight {
 public:
  // The world's sight of `mask`, refreshed once a frame.
  static LayerSight& of(World& world, PhysicsSystem& physics, std::uint32_t mask);
  // This sight, refreshed if this frame hasn't yet: for a searcher that keeps the sight found.
  LayerSight& current(World& world, PhysicsSystem& physics);
  std::uint32_t mask() const { return mask_; }

  // What physics.overlap_box(center, half_extents, no rotation, mask) returns, found by
  // querying only the parts of the box near a collider on the mask: nothing at all when the
  // box is clear of them, else each part where the box meets one's widened bounds. A collider
  // overlaps the box just where the box meets its bounds, so the answer is the same, in the
  // same order; the smaller boxes walk past far less scenery.
  // The answer lives in a buffer of the sight, kept from call to call, until the next call.
  const std::vector<Collider*>& overlap_box(PhysicsSystem& physics, Vec3 center,
                                            Vec3 half_extents) const;

 private:
  void refresh(World& world, PhysicsSystem& physics);

  std::uint32_t mask_ = 0;
  std::int64_t frame_ = -1;
  std::vector<Collider*> on_mask_;  // what refresh() works in
  std::vector<Aabb> bounds_;        // widened by kMargin
  mutable std::vector<Collider*> found_;
};

}  // namespace skycar
