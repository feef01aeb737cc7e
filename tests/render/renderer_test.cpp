#include "platform/render/renderer.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "pixels.hpp"
#include "render_fixture.hpp"

namespace skycar::render {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kGround{0.35f, 0.45f, 0.3f, 1};
// The constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn{1, 0, 0, 0};

// A ground plane with a red box to the right (+X) and a blue sphere to the left, ahead of a
// camera at head height facing +Z.
DrawList street() {
  DrawList list;
  list.add(Shape::Plane, trs({0, 0, 0}, kNoTurn, {200, 1, 200}), kGround);
  // The unit box reaches 0.5 each way, so a scale of 2 centred at y = 1 spans y = 0 to 2 and rests
  // on the ground.
  list.add(Shape::Box, trs({3, 1, 8}, kNoTurn, {2, 2, 2}), kRed);
  list.add(Shape::Sphere, trs({-3, 1, 8}, kNoTurn, {2, 2, 2}), kBlue);
  return list;
}

Camera head_height() {
  Camera c;
  c.position = {0, 2, 0};
  return c;
}

TEST_F(RenderTest, StreetShowsRedOnTheRightAndBlueOnTheLeft) {
  DrawList list = street();
  Image image = frame([&] { renderer_->draw(list, main_view(head_height())); });

  // Sky, ground, red and blue already make four.
  EXPECT_GT(distinct_colours(image), 3u);
  PixelCount red = count_pixels(image, is_red);
  PixelCount blue = count_pixels(image, is_blue);
  // These must come before the position checks: with no blue pixels the mean would be 0 and would
  // pass as left of the middle.
  ASSERT_GT(red.count, 100);
  ASSERT_GT(blue.count, 100);
  EXPECT_GT(red.mean_x, image.width / 2.0);
  EXPECT_LT(blue.mean_x, image.width / 2.0);
  // The ground fills the bottom edge; the sky the top edge.
  EXPECT_FALSE(near_colour(image.at(160, 175), kSky));
  EXPECT_TRUE(near_colour(image.at(160, 2), kSky));
}

TEST_F(RenderTest, OnlyOutwardFacesAreDrawn) {
  DrawList ground;
  ground.add(Shape::Plane, trs({0, 0, 0}, kNoTurn, {200, 1, 200}), kGround);
  Camera below = head_height();
  // The plane faces +Y, so from under it only its back is in view, and the whole picture must stay
  // sky.
  below.position.y = -2.f;
  Image from_below = frame([&] { renderer_->draw(ground, main_view(below)); });
  EXPECT_EQ(count_pixels(from_below, [](auto p) { return !near_colour(p, kSky); }).count, 0);

  // A white box lit head-on from the camera's side: its near face is bright. Were the far
  // faces drawn instead, they would face away from the light and show ambient only.
  DrawList box;
  box.add(Shape::Box, trs({0, 0, 5}), {1, 1, 1, 1});
  View view = main_view();
  // Head-on light gives 0.8 + 0.2 = 1.0, near 255, while ambient alone gives 0.2, about 51. The
  // limit of 240 separates the two.
  view.light = {{0, 0, 1}, {0.8f, 0.8f, 0.8f}, {0.2f, 0.2f, 0.2f}};
  Image lit = frame([&] { renderer_->draw(box, view); });
  EXPECT_GT(lit.at(160, 90).x, 240);
}

TEST_F(RenderTest, FogPullsDistantObjectsToTheFogColour) {
  const glm::vec3 fog_colour{0.9f, 0.1f, 0.9f};
  struct Case {
    const char* name;
    float distance;
  };
  const Case cases[] = {
      {"nearer than the start", 10}, {"inside the band", 80}, {"past the end", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    // Size grows with distance, so the box looks equally large in each case and covers the centre
    // pixel. Its near face sits at 0.9 of the distance: 9, 72 and 180, which is before, inside and
    // past the fog band of 20 to 150.
    list.add(Shape::Box, trs({0, 0, c.distance}, kNoTurn, glm::vec3(c.distance * 0.2f)),
             {1, 1, 1, 1});
    View view = main_view();
    glm::u8vec4 clear = frame([&] { renderer_->draw(list, view); }).at(160, 90);
    // Only the fog differs between the two frames, so any change in the pixel comes from it.
    view.fog = {true, fog_colour, 20.f, 150.f};
    glm::u8vec4 fogged = frame([&] { renderer_->draw(list, view); }).at(160, 90);

    auto distance_to_fog = [&](glm::u8vec4 p) {
      return glm::length(glm::vec3(p) / 255.f - fog_colour);
    };
    if (c.distance < 20) {
      EXPECT_EQ(glm::ivec3(clear), glm::ivec3(fogged));
    } else if (c.distance < 150) {
      // Inside the band the colour must move clearly towards the fog yet not reach it, which rules
      // out both no fog and full fog.
      EXPECT_LT(distance_to_fog(fogged), distance_to_fog(clear) - 0.1f);
      EXPECT_GT(distance_to_fog(fogged), 0.05f);
    } else {
      EXPECT_TRUE(near_colour(fogged, glm::vec4(fog_colour, 1)));
    }
  }
}

TEST_F(RenderTest, MinimapDrawsOnlyInItsCorner) {
  DrawList list = street();
  const Viewport corner{230, 10, 80, 80};
  View minimap;
  minimap.camera.position = {0, 50, 8};
  // Turned to look straight down, which makes +Z the top of the map.
  minimap.camera.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
  minimap.camera.orthographic = true;
  minimap.camera.ortho_half_height = 8.f;
  minimap.viewport = corner;
  minimap.clear_colour = glm::vec4(0.1f, 0.1f, 0.1f, 1.f);

  // The same main view without the map is the baseline for finding stray pixels.
  Image alone = frame([&] { renderer_->draw(list, main_view(head_height())); });
  Image with_map = frame([&] {
    // The main view fills the window, so it goes first and the map is drawn on top of it.
    renderer_->draw(list, main_view(head_height()));
    renderer_->draw(list, minimap);
  });

  int changed_outside = 0;
  for (int y = 0; y < alone.height; ++y) {
    for (int x = 0; x < alone.width; ++x) {
      bool inside = x >= corner.x && x < corner.x + corner.width && y >= corner.y &&
                    y < corner.y + corner.height;
      // Compared exactly, with no tolerance: the second view may not disturb a single pixel beyond
      // its rectangle.
      if (!inside && alone.at(x, y) != with_map.at(x, y)) ++changed_outside;
    }
  }
  EXPECT_EQ(changed_outside, 0);

  // Seen from above, +X is still on the right.
  auto in_corner = [&](auto match) {
    return count_pixels(with_map, match, corner.x, corner.y, corner.x + corner.width,
                        corner.y + corner.height);
  };
  PixelCount red = in_corner(is_red);
  PixelCount blue = in_corner(is_blue);
  ASSERT_GT(red.count, 20);
  ASSERT_GT(blue.count, 20);
  // 230 + 80 / 2 = 270, the map's own middle, since count_pixels reports positions in whole-image
  // coordinates.
  double middle = corner.x + corner.width / 2.0;
  EXPECT_GT(red.mean_x, middle);
  EXPECT_LT(blue.mean_x, middle);
}

TEST_F(RenderTest, TranslucentItemsBlendOverWhatIsBehind) {
  DrawList list;
  list.add(Shape::Box, trs({0, 0, 10}, kNoTurn, {4, 4, 1}), kBlue);
  // Half red over full blue leaves half of each: 0.5 * 255 is about 128 in both channels.
  list.add(Shape::Box, trs({0, 0, 5}, kNoTurn, {1, 1, 1}), {1, 0, 0, 0.5f});
  View view = main_view();
  view.light = {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}};  // unlit: colours as given
  glm::u8vec4 p = frame([&] { renderer_->draw(list, view); }).at(160, 90);
  EXPECT_NEAR(p.x, 128, 3);
  EXPECT_NEAR(p.z, 128, 3);
}

// A marker drawn on top shows through the wall in front of it in its own colour, unlit and
// unfogged, and still blends by its alpha.
TEST_F(RenderTest, OnTopItemsShowThroughWallsInFlatColour) {
  DrawList list;
  list.add(Shape::Box, trs({0, 0, 5}, kNoTurn, {6, 6, 1}), kBlue);        // the wall
  list.add(Shape::Box, trs({0, 0, 20}, kNoTurn, {1, 1, 1}), kRed, true);  // behind it
  list.add(Shape::Box, trs({1.2f, 0, 20}, kNoTurn, {1, 1, 1}), {1, 1, 0, 0.5f}, true);
  View view = main_view();
  view.light = {{0, 0, 1}, {0.8f, 0.8f, 0.8f}, {0.1f, 0.1f, 0.1f}};  // a dark face if lit
  view.fog = {true, {0, 1, 0}, 1.f, 10.f};                           // green if fogged
  Image image = frame([&] { renderer_->draw(list, view); });
  EXPECT_TRUE(near_colour(image.at(160, 90), kRed)) << "hidden, lit or fogged";
  PixelCount half =
      count_pixels(image, [](glm::u8vec4 p) { return std::abs(p.x - 128) < 8 && p.y >= 120; });
  EXPECT_GT(half.count, 10) << "the half-clear yellow marker blends with the wall";
}

TEST_F(RenderTest, EachShapeGoesOutInOneCallAndUnseenItemsAreSkipped) {
  DrawList list;
  list.add(Shape::Box, trs({0, 0, -20}), kRed);                               // behind the camera
  // Its centre is behind the camera, but it spans 100 each way, from z = -160 to 40. Culling by
  // centre alone would wrongly drop it.
  list.add(Shape::Plane, trs({0, 0, -60}, kNoTurn, {200, 1, 200}), kGround);  // reaches ahead
  // The integer division i / 10 puts the boxes in ten rows of ten, from z = 20 to 29.
  for (int i = 0; i < 100; ++i) list.add(Shape::Box, trs({float(i % 10), 0, 20.f + i / 10}), kRed);
  for (int i = 0; i < 50; ++i) list.add(Shape::Capsule, trs({-float(i % 5), 0, 20.f + i}), kBlue);
  frame([&] { renderer_->draw(list, main_view()); });
  // Boxes, capsules and the plane make three calls. The instances are 100 + 50 + 1 = 151, and the
  // box behind the camera is the one culled.
  EXPECT_EQ(renderer_->stats().draw_calls, 3u);
  EXPECT_EQ(renderer_->stats().instances, 151u);
  EXPECT_EQ(renderer_->stats().culled, 1u);
}

}  // namespace
}  // namespace skycar::render
