/*
 * Changes the player's vehicle between its ground and flying forms and checks what passes from one
 * to the other. A change reads health from the session and the place from the old vehicle, then
 * points the registry, cameras, map, panels and touch layer at the new one. The old object lives
 * until the next step, so the tests hold it by Ref and see that turn empty. The other tests cover
 * the trigger volume that changes a car back, the weapon buttons and pausing.
 */
#include <gtest/gtest.h>

#include "combat/damage_manager.hpp"
#include "gameplay/trigger_to_change_car.hpp"
#include "gameplay_fixture.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world/follow_camera.hpp"
#include "platform/world/minimap.hpp"

namespace skycar {
namespace {

class VehicleTransformationTest : public testing::GameplayTest {
 protected:
  // Closes the objective dialogue as well, because time would otherwise stay held at kPaused.
  void play_with_vehicle(int vehicle) {
    store_progress(2, 2, 0, vehicle);
    start_level();
    controller().HideObjectiveDialogue();
  }
  // Reads the health the vehicle itself carries, to compare with the session's. The vehicle must
  // be alive and have a DamageManager.
  int hp(const Ref<GameObject>& vehicle) { return vehicle->get_component<DamageManager>()->HP; }
  bool flying() {
    return session().currentPlayerType == LevelSession::CurrentPlayerType::FlyingCar;
  }
};

TEST_F(VehicleTransformationTest, IntoTheAirAndBackHandsOverHealthCamerasAndControls) {
  play_with_vehicle(3);
  // Kept as a Ref, not a plain pointer, because the change destroys this car and the test looks at
  // it afterwards.
  Ref<GameObject> ground = registry().groundCarRunning;
  ground->transform().set_position({4.f, 1.f, -2.f});
  // A turn and a roll together, so a change that carried over only the heading would fail the
  // rotation check.
  ground->transform().set_euler_angles({0.f, 90.f, 15.f});
  session().PlayerHealth = 320;
  registry().groundCarRunningCamera->transform().set_position({7.f, 8.f, 9.f});

  controller().call("CarToFlyCar");
  Ref<GameObject> air = registry().flyingCarRunning;
  ASSERT_TRUE(air);
  EXPECT_EQ(air->name(), "FlyingCar3");
  EXPECT_EQ(hp(air), 320);
  testing::expect_near(air->transform().position(), {4.f, 1.f, -2.f}, 1e-4f);
  // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
  // whole rotation.
  EXPECT_NEAR(glm::dot(air->transform().rotation(), ground->transform().rotation()), 1.f, 1e-5f);
  EXPECT_TRUE(flying());
  EXPECT_TRUE(shown("flyingCarControlsPanel"));
  EXPECT_FALSE(shown("groundCarControlsPanel"));
  EXPECT_TRUE(shown("flyingCarRunningCamera"));
  EXPECT_FALSE(shown("groundCarRunningCamera"));
  GameObject& air_camera = *registry().flyingCarRunningCamera;
  EXPECT_EQ(air_camera.get_component<FollowTargetCamera>()->target(), air.get());
  // Checked before any step, since a following camera may move in the next frame. It must take
  // over the old camera's place so that the view does not jump.
  testing::expect_near(air_camera.transform().position(), {7.f, 8.f, 9.f}, 1e-4f);
  EXPECT_EQ(registry().mapCamera->get_component<MinimapOverlay>()->target(), air.get());
  EXPECT_EQ(input::TouchControlLayer::PlayerState(world()), 3);
  EXPECT_TRUE(input::TouchControlLayer::VehicleChanged(world()));
  // The old car is removed only when the frame runs; until then it could still be read, as the
  // rotation check above does.
  step();
  EXPECT_FALSE(ground);
  EXPECT_FALSE(registry().groundCarRunning);

  // Pause and the weapon buttons now act on the flying form.
  controller().call("btn_pause");
  EXPECT_FALSE(shown("flyingCarControlsPanel"));
  EXPECT_TRUE(has_log("Transformar Camera Enabled Here"));
  controller().call("btn_resume");
  EXPECT_TRUE(shown("flyingCarControlsPanel"));
  controller().call("switchWeapons");
  EXPECT_EQ(air->get_component<WeaponController>()->CurrentWeapon, 1);

  session().PlayerHealth = 150;
  // Cleared so that the change back has to raise it again; otherwise the later check would pass on
  // the value left by the first change.
  input::TouchControlLayer::SetVehicleChanged(world(), false);
  air_camera.transform().set_position({-1.f, 5.f, 0.f});
  controller().call("FlyCarToCar");
  Ref<GameObject> back = registry().groundCarRunning;
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "GroundCar3");
  EXPECT_EQ(hp(back), 150);
  EXPECT_FALSE(flying());
  EXPECT_FALSE(shown("flyingCarControlsPanel"));
  EXPECT_TRUE(shown("groundCarControlsPanel"));
  EXPECT_FALSE(shown("flyingCarRunningCamera"));
  EXPECT_TRUE(shown("groundCarRunningCamera"));
  EXPECT_EQ(registry().groundCarRunningCamera->get_component<CarFollowCamera>()->target(),
            back.get());
  testing::expect_near(registry().groundCarRunningCamera->transform().position(), {-1.f, 5.f, 0.f},
                       1e-4f);
  EXPECT_EQ(registry().mapCamera->get_component<MinimapOverlay>()->target(), back.get());
  // The touch layer holds 2 after a change back to the ground, not the 1 it has at level start.
  EXPECT_EQ(input::TouchControlLayer::PlayerState(world()), 2);
  EXPECT_TRUE(input::TouchControlLayer::VehicleChanged(world()));
  step();
  EXPECT_FALSE(air);
}

TEST_F(VehicleTransformationTest, TriggerChangesOnlyFlyingCarsBack) {
  play_with_vehicle(1);
  GameObject& volume = world().create_object("ChangeCarVolume");
  auto& trigger = volume.add_component<TriggerToChangeCar>();
  trigger.mGM = &controller();

  // The trigger is called directly with a collider, so no physics overlap is needed. A ground car
  // entering must change nothing.
  Collider& ground_collider = registry().groundCarRunning->add_component<BoxCollider>();
  trigger.on_trigger_enter(ground_collider);
  EXPECT_FALSE(flying());
  EXPECT_FALSE(registry().flyingCarRunning);

  controller().call("CarToFlyCar");
  step();
  Collider& air_collider = registry().flyingCarRunning->add_component<BoxCollider>();
  trigger.on_trigger_enter(air_collider);
  EXPECT_FALSE(flying());
  EXPECT_TRUE(has_log("Flying Car Collide to  : FlyingCar1"));
  // Remembers the car made by the first change. No step has run, so the flying car and its
  // collider still exist for the second call, and a repeated change would put a different car in
  // the registry.
  Ref<GameObject> ground = registry().groundCarRunning;

  // A second collider of the same car in the same step does not change it twice.
  trigger.on_trigger_enter(air_collider);
  EXPECT_EQ(registry().groundCarRunning, ground);
}

TEST_F(VehicleTransformationTest, WeaponButtonsSelectOnTheCurrentVehicle) {
  play_with_vehicle(1);
  WeaponController& weapons = *registry().groundCarRunning->get_component<WeaponController>();
  // Switching goes from 2 to 1, from 1 to 0 and from 0 back to 1, so it never returns to 2.
  // MissileFire keeps 2 but turns 1 into 0, and GunFire ends at 0 from either start.
  struct Case {
    const char* button;
    int from;
    int to;
  };
  for (auto [button, from, to] :
       {Case{"switchWeapons", 2, 1}, Case{"switchWeapons", 1, 0}, Case{"switchWeapons", 0, 1},
        Case{"MissileFire", 1, 0}, Case{"MissileFire", 2, 2}, Case{"GunFire", 0, 0},
        Case{"GunFire", 1, 0}}) {
    // Set anew for each case, so no result depends on the weapon the case before left behind.
    weapons.CurrentWeapon = from;
    controller().call(button);
    EXPECT_EQ(weapons.CurrentWeapon, to) << from;
  }
}

TEST_F(VehicleTransformationTest, PauseAndResumeOnTheGround) {
  play_with_vehicle(1);
  controller().call("btn_pause");
  EXPECT_TRUE(session().isLevelPause);
  EXPECT_TRUE(audio->paused());
  EXPECT_FLOAT_EQ(world().time().time_scale(), kPaused);
  EXPECT_TRUE(shown("pausePanel"));
  EXPECT_FALSE(shown("hudPanel"));
  EXPECT_FALSE(shown("groundCarControlsPanel"));
  // On the ground, pausing does not write this line, while resuming does write its counterpart
  // below.
  EXPECT_FALSE(has_log("Transformar Camera Enabled Here"));

  controller().call("btn_resume");
  EXPECT_FALSE(session().isLevelPause);
  EXPECT_FALSE(audio->paused());
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.f);
  EXPECT_FALSE(shown("pausePanel"));
  EXPECT_TRUE(shown("hudPanel"));
  EXPECT_TRUE(shown("groundCarControlsPanel"));
  EXPECT_TRUE(has_log("Transformar Camera disabled Here"));
}

}  // namespace
}  // namespace skycar
