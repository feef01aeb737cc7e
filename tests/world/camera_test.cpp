/*
 * Checks which camera counts as the main one and in what order cameras are drawn, then how a
 * shape's matrix places it in the world. The main camera is worked out from the cameras that are
 * live at the time of the call, so the tests switch, add or destroy cameras and simply ask again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

class Cameras : public WorldComponentsTest {
 protected:
  Camera& add(const char* name, float depth) {
    auto& c = world().create_object(name).add_component<Camera>();
    c.depth = depth;
    return c;
  }
};

TEST_F(Cameras, NoCameraNoMain) {
  EXPECT_EQ(main_camera(world()), nullptr);
}

TEST_F(Cameras, MainIsTheHighestLiveSceneCamera) {
  Camera& ground = add("groundCarRunningCamera", 0.f);
  Camera& fly = add("flyingCarRunningCamera", 1.f);
  Camera& map = add("mapCamera", 5.f);
  // Map and hud have the greatest depths, yet neither can be main: one carries a MinimapOverlay,
  // the other has its overlay flag set.
  map.game_object().add_component<MinimapOverlay>();
  Camera& hud = add("hudCamera", 9.f);
  hud.overlay = true;

  EXPECT_EQ(main_camera(world()), &fly);
  EXPECT_TRUE(fly.is_main());
  EXPECT_FALSE(map.is_main());

  fly.game_object().set_active(false);  // back on the ground
  EXPECT_EQ(main_camera(world()), &ground);
  ground.set_enabled(false);
  EXPECT_EQ(main_camera(world()), nullptr);  // overlays never stand in
  ground.set_enabled(true);

  Camera& intro = add("LevelsCamera", 0.f);
  EXPECT_EQ(main_camera(world()), &ground);  // a tie goes to the older camera
  // Drawing goes from low depth to high, with overlays included and the older first at equal
  // depth. The inactive fly camera is left out.
  EXPECT_EQ(cameras_in_draw_order(world()), (std::vector<Camera*>{&ground, &intro, &map, &hud}));
}

TEST_F(Cameras, CamerasWokenLaterOrDestroyedAreFollowed) {
  Camera& ground = add("groundCarRunningCamera", 0.f);
  GameObject& flying = world().create_object("flyingCarRunningCamera");
  // Switched off before the camera is added, so the camera first wakes when the object is
  // activated below.
  flying.set_active(false);
  Camera& fly = flying.add_component<Camera>();
  fly.depth = 1.f;
  EXPECT_EQ(main_camera(world()), &ground);
  flying.set_active(true);
  EXPECT_EQ(main_camera(world()), &fly);
  world().destroy(flying);
  // Destruction is complete only after a step, so the cameras are asked for after it.
  step();
  EXPECT_EQ(main_camera(world()), &ground);
  EXPECT_EQ(cameras_in_draw_order(world()), (std::vector<Camera*>{&ground}));
}

TEST_F(Cameras, ATieGoesToTheOlderCameraWhicheverWokeFirst) {
  GameObject& older = world().create_object("older");
  older.set_active(false);
  // Made first but woken second: at equal depth the order of creation decides, not the order of
  // waking.
  Camera& first_made = older.add_component<Camera>();
  Camera& first_woken = add("younger", 0.f);
  EXPECT_EQ(main_camera(world()), &first_woken);
  older.set_active(true);
  EXPECT_EQ(main_camera(world()), &first_made);
}

TEST(ShapeRendererTest, WorldMatrixPlacesTheUnitPrimitive) {
  World world;
  GameObject& car = world.create_object("Car");
  car.transform().set_position({10.f, 0.f, 0.f});
  car.transform().set_euler_angles({0.f, 90.f, 0.f});
  auto& body = car.add_component<ShapeRenderer>(Primitive::Box, Vec3(2.f, 1.f, 4.f),
                                                Vec4(1.f, 0.f, 0.f, 1.f), Vec3(0.f, 0.5f, 0.f));
  // The front-top corner of the box: local (0, 1, 2) becomes 2 along the car's heading (+X).
  Vec4 corner = body.world_matrix() * Vec4(0.f, 0.5f, 0.5f, 1.f);
  // The unit corner (0, 0.5, 0.5) is scaled to (0, 0.5, 2), raised by the offset to (0, 1, 2),
  // turned to (2, 1, 0) and moved by 10 along X.
  expect_near(Vec3(corner), {12.f, 1.f, 0.f}, 1e-5f);
  EXPECT_TRUE(body.drawn());
  body.visible = false;
  EXPECT_FALSE(body.drawn());
}

}  // namespace
}  // namespace skycar::test
