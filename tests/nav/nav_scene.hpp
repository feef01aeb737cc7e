#pragma once

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_geometry.hpp"

namespace skycar::test {

// A 40 x 40 ground with a 16 m wall across the middle, between kStart and kGoal.
inline constexpr Vec3 kStart{0.f, 0.f, -10.f};
inline constexpr Vec3 kGoal{0.f, 0.f, 10.f};
inline constexpr Vec3 kWallCenter{0.f, 1.5f, 0.f};
inline constexpr Vec3 kWallHalf{8.f, 1.5f, 0.5f};

inline NavGeometry walled_ground() {
  NavGeometry g;
  g.add_ground(Vec3(0.f), 40.f, 40.f);
  g.add_box(kWallCenter, kWallHalf);
  return g;
}

// The walled ground with a closed pen of walls around kPen, which no path enters.
inline constexpr Vec3 kPen{10.f, 0.f, 10.f};

inline NavGeometry penned_ground() {
  NavGeometry g = walled_ground();
  g.add_box({10.f, 1.5f, 14.f}, {4.f, 1.5f, 0.5f});
  g.add_box({10.f, 1.5f, 6.f}, {4.f, 1.5f, 0.5f});
  g.add_box({14.f, 1.5f, 10.f}, {0.5f, 1.5f, 4.f});
  g.add_box({6.f, 1.5f, 10.f}, {0.5f, 1.5f, 4.f});
  return g;
}

// Horizontal distance from p to the wall's footprint; 0 inside it.
inline float distance_outside_wall(Vec3 p) {
  float dx = std::max(std::abs(p.x - kWallCenter.x) - kWallHalf.x, 0.f);
  float dz = std::max(std::abs(p.z - kWallCenter.z) - kWallHalf.z, 0.f);
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace skycar::test
