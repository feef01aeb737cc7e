/*
 * Checks what build_scene_frame makes of a world: a list of items to draw, one view per camera
 * that draws, and the background colour. Each test fills the world, calls frame() and compares the
 * result with the components it set up. A frame is a snapshot, so a test that changes the world
 * must call frame() again to see the effect.
 */
#include "platform/render/desktop/scene_view.hpp"

#include <gtest/gtest.h>

#include "desktop_test_world.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/light.hpp"
#include "platform/world/minimap.hpp"
#include "platform/world/particle_system.hpp"
#include "platform/world/shape.hpp"

namespace skycar::desktop {
namespace {

// The pixel numbers expected below, such as 640 and 360 for the middle of the window, follow from
// this size.
constexpr glm::ivec2 kWindow{1280, 720};

class SceneViewTest : public DesktopWorldTest {
 protected:
  ShapeRenderer& shape(const std::string& name, Primitive p, Vec4 colour) {
    return world().create_object(name).add_component<ShapeRenderer>(p, Vec3(1.f), colour);
  }
  // The depth ranks the cameras when several could fill the window: the highest active one wins.
  Camera& camera(const std::string& name, float depth = 0.f) {
    auto& c = world().create_object(name).add_component<Camera>();
    c.depth = depth;
    return c;
  }
  // Starts from an empty SceneFrame each time, so nothing from an earlier build can leak into a
  // result.
  SceneFrame frame() {
    SceneFrame f;
    build_scene_frame(world(), kWindow, f);
    return f;
  }
};

TEST_F(SceneViewTest, DrawnShapesKeepTheirPrimitiveColourAndPlace) {
  auto& box = shape("box", Primitive::Box, {1, 0, 0, 1});
  box.transform().set_position({3, 4, 5});
  box.size = {2, 1, 1};
  shape("beacon", Primitive::Sphere, {1, 1, 1, 0.5f}).through_walls = true;
  // The next three shapes are left out for different reasons: their own flag, a disabled component
  // and an inactive object. The exact count of 2 fails if one of these checks is lost.
  shape("hidden", Primitive::Box, {0, 1, 0, 1}).visible = false;
  shape("disabled", Primitive::Box, {0, 1, 0, 1}).set_enabled(false);
  shape("inactive", Primitive::Box, {0, 1, 0, 1}).game_object().set_active(false);

  SceneFrame f = frame();
  ASSERT_EQ(f.list.size(), 2u);
  EXPECT_EQ(f.list.items[0].shape, render::Shape::Box);
  EXPECT_EQ(f.list.items[0].world, box.world_matrix());
  EXPECT_EQ(f.list.items[1].shape, render::Shape::Sphere);
  EXPECT_FLOAT_EQ(f.list.items[1].colour.w, 0.5f) << "see-through stays see-through";
  EXPECT_FALSE(f.list.items[0].on_top);
  EXPECT_TRUE(f.list.items[1].on_top) << "a beacon is drawn through walls";
}

TEST_F(SceneViewTest, ParticlesAreSmallSpheresOfTheirSizeAndFadingColour) {
  auto& fx = world().create_object("explosion").add_component<ParticleSystem>();
  fx.stop(true);  // it started on waking
  // With no steady emission the burst is the only source, which makes the count of 5 exact.
  fx.emission_rate = 0.f;
  fx.burst = 5;
  fx.start_size = 0.4f;
  fx.start_lifetime = 1.f;
  fx.play();
  // Half of the one-second lifetime: the particles are still alive but have begun to fade, so
  // their alpha is below 1.
  fx.simulate(0.5f);
  SceneFrame f = frame();
  ASSERT_EQ(f.list.size(), 5u);
  for (const render::DrawItem& item : f.list.items) {
    EXPECT_EQ(item.shape, render::Shape::Sphere);
    // The length of the matrix's first column is the scale along x, here the start size of 0.4.
    EXPECT_NEAR(glm::length(glm::vec3(item.world[0])), 0.4f, 1e-5f);
    EXPECT_LT(item.colour.w, 1.f);
  }
}

TEST_F(SceneViewTest, TheMainCameraFillsTheWindowWithItsFieldOfViewAndSky) {
  auto& low = camera("ground camera", 0.f);
  auto& high = camera("flying camera", 1.f);
  high.field_of_view = 70.f;
  high.clear_colour = {0.1f, 0.2f, 0.3f, 1.f};
  high.transform().set_position({0, 50, 0});

  SceneFrame f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  const render::View& v = f.views[0].view;
  EXPECT_FLOAT_EQ(v.camera.fov_y_degrees, 70.f);
  EXPECT_EQ(v.camera.position, Vec3(0, 50, 0));
  EXPECT_EQ(v.viewport.width, 1280);
  EXPECT_EQ(v.viewport.height, 720);
  EXPECT_EQ(f.clear_colour, high.clear_colour);
  EXPECT_TRUE(v.fog.enabled);
  EXPECT_EQ(v.fog.colour, Vec3(0.1f, 0.2f, 0.3f)) << "the distance fades into the sky";

  // With the depth 1 camera gone, the one at depth 0 takes over the window.
  high.game_object().set_active(false);  // back on the ground
  f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  EXPECT_FLOAT_EQ(f.views[0].view.camera.fov_y_degrees, low.field_of_view);
}

TEST_F(SceneViewTest, TheMinimapIsDrawnInACornerWhileShown) {
  camera("main");
  auto& map_camera = camera("map camera");
  map_camera.orthographic = true;
  // The overlay sits on the camera's own object, which makes this camera a second, smaller view
  // instead of a rival for the whole window.
  auto& map = map_camera.game_object().add_component<MinimapOverlay>();

  SceneFrame f = frame();
  ASSERT_EQ(f.views.size(), 2u);
  const render::View& v = f.views[1].view;
  EXPECT_TRUE(v.camera.orthographic);
  EXPECT_FALSE(v.fog.enabled);
  // The share is taken of the window's height, cut to whole pixels, and used for the width too, so
  // the map is square in a wide window.
  EXPECT_EQ(v.viewport.height, int(720 * kMinimapShare));
  EXPECT_EQ(v.viewport.width, v.viewport.height);
  EXPECT_GT(v.viewport.x, 640) << "right half";
  EXPECT_LT(v.viewport.y, 360) << "top half";

  map_camera.viewport = {0.f, 0.5f, 0.25f, 0.5f};  // content placed it itself
  f = frame();
  // The camera's fractions now replace the corner placement: y is 0.5 of 720, or 360, and the
  // width is 0.25 of 1280, or 320.
  EXPECT_EQ(f.views[1].view.viewport.y, 360);
  EXPECT_EQ(f.views[1].view.viewport.width, 320);

  // The map camera is still active, so the flag alone takes its view away.
  map.is_shown = false;
  EXPECT_EQ(frame().views.size(), 1u);
}

TEST_F(SceneViewTest, TheSceneSunLightsEveryView) {
  camera("main");
  // A world without a light falls back to the renderer's default direction.
  EXPECT_EQ(frame().views[0].view.light.direction, render::DirectionalLight{}.direction);
  auto& sun = world().create_object("sun").add_component<DirectionalLight>();
  sun.transform().set_rotation(quat_from_euler({90.f, 0.f, 0.f}));  // straight down
  sun.colour = {1.f, 0.5f, 0.5f};
  sun.intensity = 0.5f;
  SceneFrame f = frame();
  const render::DirectionalLight& light = f.views[0].view.light;
  EXPECT_NEAR(light.direction.y, -1.f, 1e-5f);
  // The intensity is multiplied into the colour: (1, 0.5, 0.5) times 0.5 gives (0.5, 0.25, 0.25).
  // The ambient part is passed on unscaled.
  EXPECT_EQ(light.colour, Vec3(0.5f, 0.25f, 0.25f));
  EXPECT_EQ(light.ambient, sun.ambient);
}

TEST_F(SceneViewTest, ACameraDrawsOnlyItsLayers) {
  auto& c = camera("main");
  shape("city", Primitive::Box, {1, 1, 1, 1});
  shape("marker", Primitive::Sphere, {1, 0, 0, 1}).game_object().set_layer("Minimap");
  // The inverted mask keeps every layer but Minimap, so the box stays and the sphere goes.
  c.culling_mask = ~world().layers().mask({"Minimap"});
  SceneFrame f = frame();
  // The result comes back by reference and may be this list, so scratch has to outlive its use.
  render::DrawList scratch;
  const render::DrawList& drawn = f.items_for(f.views[0], scratch);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn.items[0].shape, render::Shape::Box);
}

TEST_F(SceneViewTest, WithoutACameraOnlyTheBackgroundRemains) {
  shape("box", Primitive::Box, {1, 1, 1, 1});
  SceneFrame f = frame();
  // The box alone makes no view, and the background falls back to opaque black.
  EXPECT_TRUE(f.views.empty());
  EXPECT_EQ(f.clear_colour, glm::vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace skycar::desktop
