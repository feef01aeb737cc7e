/*
 * Builds each unit mesh and checks its bounds, normals and triangle winding. It works on plain
 * vertex and index data, so it needs no window.
 */
#include "platform/render/unit_mesh.hpp"

#include <gtest/gtest.h>

namespace skycar::render {
namespace {

// The unnamed namespace keeps this type apart from the different Case in the camera tests.
struct Case {
  Shape shape;
  const char* name;
  glm::vec3 half_extent;
};

TEST(UnitMeshTest, ShapesHaveTheirDocumentedSizeAndFaceOutward) {
  const Case cases[] = {
      {Shape::Box, "box", {0.5f, 0.5f, 0.5f}},
      {Shape::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
      {Shape::Capsule, "capsule", {0.5f, 1.f, 0.5f}},
      {Shape::Cylinder, "cylinder", {0.5f, 1.f, 0.5f}},
      {Shape::Plane, "plane", {0.5f, 0.f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData mesh = build_unit_mesh(c.shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The bounds start inside out, so the first vertex sets both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], c.half_extent[axis], 1e-4f);
      // Checking both ends also proves that the shape is centred on the origin.
      EXPECT_NEAR(lo[axis], -c.half_extent[axis], 1e-4f);
    }

    // Every shape is convex around its origin (the plane faces +Y), so a triangle faces
    // outward when its winding normal points away from the origin.
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
      glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
      glm::vec3 d = mesh.vertices[mesh.indices[i + 2]].position;
      glm::vec3 n = glm::cross(b - a, d - a);
      // A triangle with almost no area has no reliable normal to test.
      if (glm::length(n) < 1e-7f) continue;  // pole slivers
      // The centroid serves as the outward direction. For the plane it lies in the plane itself
      // and the dot product would be 0, so +Y is used. On the box's +X face a normal of (1, 0, 0)
      // and a centroid with x = 0.5 give 0.5, which is outward.
      glm::vec3 out = c.shape == Shape::Plane ? glm::vec3(0, 1, 0) : (a + b + d) / 3.f;
      if (glm::dot(n, out) <= 0.f) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

}  // namespace
}  // namespace skycar::render
