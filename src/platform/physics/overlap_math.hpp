#pragma once

// Exact overlap tests between the simple shapes of colliders and queries. Touching counts.
#include "platform/core/math.hpp"

namespace skycar::physics {

struct Box {
  Vec3 center{0.f};
  glm::mat3 axes{1.f};  // columns: the box's unit axes in world space
  Vec3 half{0.f};
};

struct Sphere {
  Vec3 center{0.f};
  float radius = 0.f;
};

struct Capsule {
  Vec3 a{0.f}, b{0.f};  // centres of the two caps
  float radius = 0.f;
};

bool overlaps(const Box& x, const Box& y);
bool overlaps(const Box& x, const Sphere& s);
bool overlaps(const Box& x, const Capsule& c);
bool overlaps(const Sphere& x, const Sphere& y);
bool overlaps(const Sphere& x, const Capsule& c);
inline bool overlaps(const Sphere& s, const Box& x) {
  return overlaps(x, s);
}

}  // namespace skycar::physics
