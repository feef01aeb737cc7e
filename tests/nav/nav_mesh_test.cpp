#include "platform/nav/nav_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nav_scene.hpp"
#include "platform/nav/detour_mesh.hpp"

namespace skycar::test {
namespace {

TEST(NavMesh, PathGoesAroundTheWall) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(walled_ground()));
  EXPECT_GT(mesh.tile_count(), 1);

  NavPath path = mesh.find_path(kStart, kGoal);
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, kStart.x, 0.05f);
  EXPECT_NEAR(path.corners.back().z, kGoal.z, 0.05f);
  EXPECT_GT(path.length(), glm::distance(kStart, kGoal) + 1.f);
  // Every turn of the path keeps clear of the wall by about the agent radius.
  for (Vec3 c : path.corners) EXPECT_GT(distance_outside_wall(c), 0.4f) << c.x << " " << c.z;
}

TEST(NavMesh, OnMeshAndNearestPoint) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(walled_ground()));

  struct Case {
    Vec3 p;
    bool on_mesh;
  };
  const Case cases[] = {
      {{0.f, 0.f, -10.f}, true},   // open ground
      {{0.f, 0.3f, -10.f}, true},  // just above it
      {{0.f, 3.f, -10.f}, false},  // too high above
      {{0.f, 0.f, 0.f}, false},    // inside the wall
      {{0.f, 0.f, 0.8f}, false},   // against the wall, inside the agent radius
      {{30.f, 0.f, 0.f}, false},   // past the edge of the ground
  };
  for (const Case& c : cases)
    EXPECT_EQ(mesh.is_on_mesh(c.p), c.on_mesh) << c.p.x << " " << c.p.y << " " << c.p.z;

  auto near_wall = mesh.nearest_point({0.f, 0.f, 0.7f});
  ASSERT_TRUE(near_wall.has_value());
  EXPECT_GT(near_wall->z, 0.9f);
  EXPECT_FALSE(mesh.nearest_point({100.f, 0.f, 100.f}).has_value());
}

TEST(NavMesh, UnreachableDestinationGivesPartialPath) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(penned_ground()));
  NavPath path = mesh.find_path(kStart, kPen);
  EXPECT_EQ(path.status, NavPath::Status::Partial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_GT(glm::distance(path.corners.back(), kPen), 3.f);
}

// Parts of the mesh no path joins: the pen inside the walled ground.
TEST(NavMesh, IslandsSeparateWhatNoPathJoins) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(penned_ground()));
  const nav::DetourMesh& d = *mesh.detour();
  auto island_at = [&](Vec3 p) { return d.island(d.nearest(p, NavMesh::kDefaultSearchExtents)); };
  const int outside = island_at(kStart);
  const int pen = island_at(kPen);
  ASSERT_GE(outside, 0);
  ASSERT_GE(pen, 0);
  EXPECT_NE(pen, outside);
  EXPECT_EQ(island_at(kGoal), outside);  // round the wall: other tiles, the same island
  EXPECT_EQ(island_at({-15.f, 0.f, 15.f}), outside);
  EXPECT_EQ(d.island(0), -1);

  Vec3 near;
  ASSERT_NE(d.nearest_on_island(kPen, Vec3(8.f), outside, &near), 0u);
  EXPECT_EQ(island_at(near), outside);
  EXPECT_LT(glm::distance(near, kPen), 6.f);  // just outside a wall of the pen
  EXPECT_EQ(d.nearest_on_island(kPen, Vec3(8.f), 1000, &near), 0u);  // no such island
}

TEST(NavMesh, EmptyAndUnwalkableGeometryGiveAnEmptyMesh) {
  NavMesh empty;
  EXPECT_FALSE(empty.build(NavGeometry{}));
  EXPECT_TRUE(empty.empty());
  EXPECT_FALSE(empty.is_on_mesh(Vec3(0.f)));
  EXPECT_FALSE(empty.nearest_point(Vec3(0.f)).has_value());
  EXPECT_FALSE(empty.find_path(kStart, kGoal).found());

  NavGeometry wall_only;  // a vertical face has no walkable side
  wall_only.add_triangle({0.f, 0.f, 0.f}, {0.f, 3.f, 0.f}, {5.f, 0.f, 0.f});
  NavMesh mesh;
  EXPECT_FALSE(mesh.build(wall_only));
  EXPECT_TRUE(mesh.empty());
}

// Ground reaching beyond what an int counts in cells or tiles is refused, not overflowed.
TEST(NavMesh, GeometryTooWideForTheGridGivesAnEmptyMesh) {
  for (float side : {3e9f, 1e30f, std::numeric_limits<float>::infinity()}) {
    NavGeometry g;
    g.add_ground({0.f, 0.f, 0.f}, 20.f, 20.f);
    g.add_ground({side, 0.f, side}, 20.f, 20.f);
    NavMesh mesh;
    EXPECT_FALSE(mesh.build(g)) << side;
    EXPECT_TRUE(mesh.empty()) << side;
  }
}

TEST(NavMesh, RoofOfALowBoxIsReachableByClimbing) {
  NavGeometry g;
  g.add_ground({0.f, 0.f, 0.f}, 20.f, 20.f);
  g.add_box({0.f, 0.2f, 5.f}, {4.f, 0.2f, 2.f});  // a 0.4 m platform: within the climb
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(g));
  NavPath path = mesh.find_path({0.f, 0.f, -5.f}, {0.f, 0.4f, 5.f});
  EXPECT_EQ(path.status, NavPath::Status::Complete);
  EXPECT_NEAR(path.corners.back().y, 0.4f, 0.2f);
}

}  // namespace
}  // namespace skycar::test
