#include "platform/render/unit_mesh.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace skycar::render {

namespace {

constexpr int kSlices = 24;
constexpr int kStacks = 16;  // rings of a full sphere
constexpr float kPi = std::numbers::pi_v<float>;

struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;  // (outward, up)
};

void add_quad(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v, glm::vec3 centre, float half_u,
              float half_v) {
  auto base = std::uint32_t(m.vertices.size());
  m.vertices.push_back({centre - u * half_u - v * half_v, n});
  m.vertices.push_back({centre + u * half_u - v * half_v, n});
  m.vertices.push_back({centre + u * half_u + v * half_v, n});
  m.vertices.push_back({centre - u * half_u + v * half_v, n});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // (normal, u, v) with u x v = normal.
  const std::array<std::array<glm::vec3, 3>, 6> faces = {
      {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}}};
  MeshData m;
  for (const auto& [n, u, v] : faces) add_quad(m, n, u, v, n * 0.5f, 0.5f, 0.5f);
  return m;
}

MeshData plane() {
  MeshData m;
  add_quad(m, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}, 0.5f, 0.5f);
  return m;
}

// Spins a profile, listed top to bottom, around Y. Two neighbouring points at the same place
// make a hard edge (different normals) rather than a band.
MeshData lathe(const std::vector<ProfilePoint>& profile) {
  MeshData m;
  const int columns = kSlices + 1;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s < columns; ++s) {
      float phi = 2.f * kPi * float(s) / float(kSlices);
      glm::vec3 around{std::cos(phi), 0.f, std::sin(phi)};
      m.vertices.push_back({around * p.radius + glm::vec3(0, p.y, 0),
                            glm::normalize(around * p.normal.x + glm::vec3(0, p.normal.y, 0))});
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint& a = profile[i];
    const ProfilePoint& b = profile[i + 1];
    if (a.radius == b.radius && a.y == b.y) continue;
    auto top = std::uint32_t(i * columns);
    auto bottom = std::uint32_t((i + 1) * columns);
    for (std::uint32_t s = 0; s < std::uint32_t(kSlices); ++s) {
      // Seen from outside with Y up, slices run right to left, so this order faces outward.
      for (std::uint32_t k :
           {top + s, top + s + 1, bottom + s, top + s + 1, bottom + s + 1, bottom + s}) {
        m.indices.push_back(k);
      }
    }
  }
  return m;
}

// Quarter or half circles of radius 0.5 from polar angle `from` to `to` (0 = straight up).
void add_arc(std::vector<ProfilePoint>& out, float from, float to, int steps, float y_offset) {
  for (int i = 0; i <= steps; ++i) {
    float theta = from + (to - from) * float(i) / float(steps);
    glm::vec2 n{std::sin(theta), std::cos(theta)};
    out.push_back({0.5f * n.x, y_offset + 0.5f * n.y, n});
  }
}

MeshData sphere() {
  std::vector<ProfilePoint> profile;
  add_arc(profile, 0.f, kPi, kStacks, 0.f);
  return lathe(profile);
}

MeshData capsule() {
  std::vector<ProfilePoint> profile;
  add_arc(profile, 0.f, kPi / 2, kStacks / 2, 0.5f);
  add_arc(profile, kPi / 2, kPi, kStacks / 2, -0.5f);
  return lathe(profile);
}

MeshData cylinder() {
  const glm::vec2 up{0, 1}, out{1, 0}, down{0, -1};
  return lathe({{0.f, 1.f, up},
                {0.5f, 1.f, up},
                {0.5f, 1.f, out},
                {0.5f, -1.f, out},
                {0.5f, -1.f, down},
                {0.f, -1.f, down}});
}

}  // namespace

MeshData build_unit_mesh(Shape shape) {
  switch (shape) {
    case Shape::Box:
      return box();
    case Shape::Sphere:
      return sphere();
    case Shape::Capsule:
      return capsule();
    case Shape::Cylinder:
      return cylinder();
    case Shape::Plane:
      return plane();
  }
  return box();
}

}  // namespace skycar::render
