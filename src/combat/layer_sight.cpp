#include "combat/layer_sight.hpp"

#include <algorithm>
#include <map>

#include "platform/core/world.hpp"
#include "platform/physics/physics_system.hpp"

namespace skycar {

namespace {

// Bounds come from the transforms, the queries from the simulation's poses, which may lag a
// moved object by a physics step; the margin covers a fast car's step and more.
constexpr float kMargin = 4.f;

struct LayerSights {
  std::map<std::uint32_t, LayerSight> by_mask;
};

}  // namespace

LayerSight& LayerSight::of(World& world, PhysicsSystem& physics, std::uint32_t mask) {
  LayerSight& sight = world.ensure<LayerSights>().by_mask[mask];
  sight.mask_ = mask;
  return sight.current(world, physics);
}

// Once a frame: rounds come and go all the time. A vehicle that replaces the player's in the
// middle of a frame stands where the old one still is until the frame ends.
LayerSight& LayerSight::current(World& world, PhysicsSystem& physics) {
  if (frame_ != world.time().frame_count()) refresh(world, physics);
  return *this;
}

void LayerSight::refresh(World& world, PhysicsSystem& physics) {
  frame_ = world.time().frame_count();
  bounds_.clear();
  physics.colliders_on_into(on_mask_, mask_);
  for (Collider* c : on_mask_) {
    Aabb b = c->world_bounds();
    bounds_.push_back({b.min - Vec3(kMargin), b.max + Vec3(kMargin)});
  }
}

const std::vector<Collider*>& LayerSight::overlap_box(PhysicsSystem& physics, Vec3 center,
                                                      Vec3 half_extents) const {
  std::vector<Collider*>& found = found_;
  found.clear();
  const Vec3 lo = center - half_extents, hi = center + half_extents;
  for (const Aabb& b : bounds_) {
    const Vec3 part_lo = glm::max(lo, b.min), part_hi = glm::min(hi, b.max);
    if (glm::any(glm::greaterThan(part_lo, part_hi))) continue;
    physics.overlap_box_into(found, (part_lo + part_hi) * 0.5f, (part_hi - part_lo) * 0.5f,
                             kIdentity, mask_);
  }
  if (bounds_.size() > 1) {
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
  return found;
}

}  // namespace skycar
