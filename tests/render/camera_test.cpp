/*
 * Projects world points through a camera and checks where they land on a 320 by 180 screen. The
 * table cases go through camera_with to world_to_screen, and each result is compared with a coarse
 * region, not an exact pixel. A second test moves the viewport away from the window's corner.
 */
#include "platform/render/camera.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace skycar::render {
namespace {

const Viewport kView{0, 0, 320, 180};

// A positive angle turns +Z towards +X, so at 90 degrees the camera's right is -Z and a point with
// larger z lands on the left.
glm::quat yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
// A positive angle tips +Z towards -Y, so the view goes down. At 30 degrees and depth 10 the
// centre line has dropped 10 * tan(30) = 5.77, the height used in the table.
glm::quat pitch(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

enum class Where { Left, Right, Above, Below, Centre, Hidden };

struct Case {
  const char* name;
  Camera camera;
  glm::vec3 point;
  Where where;
};

Camera camera_with(glm::quat rotation, bool ortho = false) {
  Camera c;
  c.rotation = rotation;
  c.orthographic = ortho;
  c.ortho_half_height = 10.f;
  // Lifted so that the points at y = 0 lie ahead of a camera looking straight down, not at its own
  // position.
  if (ortho) c.position = {0, 20, 0};
  return c;
}

TEST(CameraTest, WorldPointsLandWhereTheWorldConventionSays) {
  const Case cases[] = {
      {"plus x is right", camera_with(yaw(0)), {5, 0, 10}, Where::Right},
      {"minus x is left", camera_with(yaw(0)), {-5, 0, 10}, Where::Left},
      {"plus y is up", camera_with(yaw(0)), {0, 5, 10}, Where::Above},
      {"straight ahead", camera_with(yaw(0)), {0, 0, 10}, Where::Centre},
      {"behind", camera_with(yaw(0)), {0, 0, -10}, Where::Hidden},
      {"yaw 90 faces plus x", camera_with(yaw(90)), {10, 0, 0}, Where::Centre},
      {"yaw 90 puts plus z left", camera_with(yaw(90)), {10, 0, 3}, Where::Left},
      {"pitch down sees below", camera_with(pitch(30)), {0, -5.77f, 10}, Where::Centre},
      {"top-down: plus x right", camera_with(pitch(90), true), {3, 0, 0}, Where::Right},
      {"top-down: plus z up", camera_with(pitch(90), true), {0, 0, 3}, Where::Above},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<glm::vec2> p = world_to_screen(c.camera, kView, c.point);
    // A hidden point has no position to compare, so this case must end before p is dereferenced.
    if (c.where == Where::Hidden) {
      EXPECT_FALSE(p.has_value());
      continue;
    }
    ASSERT_TRUE(p.has_value());
    // The centre is (160, 90) and y grows downwards, so Above means a smaller y. Side cases must
    // clear the centre by more than 10 pixels on their own axis; the other axis is not checked.
    switch (c.where) {
      case Where::Left:
        EXPECT_LT(p->x, 150.f);
        break;
      case Where::Right:
        EXPECT_GT(p->x, 170.f);
        break;
      case Where::Above:
        EXPECT_LT(p->y, 80.f);
        break;
      case Where::Below:
        EXPECT_GT(p->y, 100.f);
        break;
      default:
        EXPECT_NEAR(p->x, 160.f, 1.f);
        EXPECT_NEAR(p->y, 90.f, 1.f);
    }
  }
}

TEST(CameraTest, ViewportOffsetsScreenPositions) {
  Camera camera;
  Viewport corner{200, 10, 100, 50};
  // A point straight ahead lands mid-viewport, offset included: 200 + 100 / 2 = 250 and 10 + 50 /
  // 2 = 35.
  std::optional<glm::vec2> p = world_to_screen(camera, corner, {0, 0, 10});
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 250.f, 0.5f);
  EXPECT_NEAR(p->y, 35.f, 0.5f);
}

}  // namespace
}  // namespace skycar::render
