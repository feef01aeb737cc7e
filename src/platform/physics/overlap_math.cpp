/*
 * Decides whether two shapes overlap, mostly by comparing squared distances with squared radii,
 * which avoids square roots. Two boxes are tested by looking for an axis that separates them.
 * Comparisons are inclusive, so shapes that just touch overlap.
 */
#include "platform/physics/overlap_math.hpp"

#include <algorithm>
#include <cmath>

namespace skycar::physics {
namespace {

// Added to each absolute dot product. For parallel edges the cross product is nearly zero, and
// rounding could otherwise show a gap that is not there.
constexpr float kParallel = 1e-6f;

float distance2_to_box(Vec3 p, const Box& x) {
  Vec3 d = p - x.center;
  float sum = 0.f;
  for (int i = 0; i < 3; ++i) {
    float t = glm::dot(d, x.axes[i]);
    // Only the part beyond the face counts: at 3 along an axis with half size 1 this is 2, and
    // inside the box it is 0.
    float out = std::max(std::abs(t) - x.half[i], 0.f);
    sum += out * out;
  }
  return sum;
}

Vec3 closest_on_segment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A segment of no length would divide by zero below.
  if (len2 <= 0.f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
}

}  // namespace

// Separating axes: the 3 + 3 face normals and the 9 edge cross products.
bool overlaps(const Box& x, const Box& y) {
  glm::mat3 r, abs_r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(x.axes[i], y.axes[j]);
      abs_r[i][j] = std::abs(r[i][j]) + kParallel;
    }
  Vec3 d = y.center - x.center;
  Vec3 t{glm::dot(d, x.axes[0]), glm::dot(d, x.axes[1]), glm::dot(d, x.axes[2])};
  const Vec3& a = x.half;
  const Vec3& b = y.half;
  for (int i = 0; i < 3; ++i) {
    float rb = b[0] * abs_r[i][0] + b[1] * abs_r[i][1] + b[2] * abs_r[i][2];
    if (std::abs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a[0] * abs_r[0][j] + a[1] * abs_r[1][j] + a[2] * abs_r[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a[i1] * abs_r[i2][j] + a[i2] * abs_r[i1][j];
      float rb = b[j1] * abs_r[i][j2] + b[j2] * abs_r[i][j1];
      // The cross product axis is not normalised; both sides of the comparison carry the same
      // factor.
      float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

bool overlaps(const Box& x, const Sphere& s) {
  return distance2_to_box(s.center, x) <= s.radius * s.radius;
}

// The distance from the box along the segment is convex, so a ternary search finds its least.
bool overlaps(const Box& x, const Capsule& c) {
  float r2 = c.radius * c.radius;
  auto at = [&](float t) { return distance2_to_box(c.a + (c.b - c.a) * t, x); };
  float lo = 0.f, hi = 1.f;
  // Each pass keeps two thirds of the range, so about 35 passes reach the tolerance.
  for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
    float m1 = lo + (hi - lo) / 3.f, m2 = hi - (hi - lo) / 3.f;
    if (at(m1) <= r2 || at(m2) <= r2) return true;
    if (at(m1) < at(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  // The probes inside the loop never land on the segment's ends, so those are tested here.
  return at(lo) <= r2 || at(0.f) <= r2 || at(1.f) <= r2;
}

bool overlaps(const Sphere& x, const Sphere& y) {
  float r = x.radius + y.radius;
  Vec3 d = x.center - y.center;
  return glm::dot(d, d) <= r * r;
}

bool overlaps(const Sphere& x, const Capsule& c) {
  Vec3 d = x.center - closest_on_segment(c.a, c.b, x.center);
  float r = x.radius + c.radius;
  return glm::dot(d, d) <= r * r;
}

}  // namespace skycar::physics
