#include <string>

#include "gameplay/health_bar_alarm.hpp"
#include "gameplay_scene_fixture.hpp"
#include "platform/packages/weapons/weapons.hpp"
#include "platform/world/audio_source.hpp"
#include "platform/world/follow_camera.hpp"
#include "platform/world/particle_system.hpp"
#include "platform/world/shape.hpp"
#include "vehicle/hit_feedback.hpp"

namespace skycar::testing {
namespace {

GameObject* newest(World& world, std::string_view name) {
  GameObject* found = nullptr;
  for (const auto& o : world.objects())
    if (o->name() == name && !o->pending_destroy()) found = o.get();
  return found;
}

// The player's weapons show that they fire: a flash at the muzzle, a tracer long enough to
// see at play distances, a missile trailing smoke.
TEST_F(GameplaySceneTest, WeaponsFlashTracersShowAndMissilesTrailSmoke) {
  play_level(3);
  controller().call("CarToFlyCar");
  step();
  auto* weapons = registry().flyingCarRunning->get_component<WeaponController>();
  ASSERT_NE(weapons, nullptr);

  weapons->WeaponLists[0]->Shoot();
  EXPECT_NE(newest(world(), "MuzzleFlash"), nullptr);
  GameObject* bullet = newest(world(), "Bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_GE(bullet->get_component<ShapeRenderer>()->size.y, 2.f);  // metres along the flight

  weapons->WeaponLists[1]->Shoot();
  GameObject* missile = newest(world(), "Missile");
  ASSERT_NE(missile, nullptr);
  step(20);
  GameObject* trail = newest(world(), "SmokeTrail");
  ASSERT_NE(trail, nullptr);
  EXPECT_GT(trail->get_component<ParticleSystem>()->particle_count(), 5);
}

// A hit on the player flashes the screen's edge and shakes the camera, briefly.
TEST_F(GameplaySceneTest, AHitOnThePlayerFlashesTheEdgeAndShakesTheCamera) {
  play_level(3);
  GameObject& car = *registry().groundCarRunning;
  ASSERT_NE(car.get_component<HitFeedback>(), nullptr);
  EXPECT_FALSE(shown("hitFlash"));
  car.send_message("ApplyDamage", to_value(DamagePackage{5, {}}));
  step();
  EXPECT_TRUE(shown("hitFlash"));
  auto* camera = world().find_first<CarFollowCamera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->shaking());
  run_seconds(1.0);
  EXPECT_FALSE(shown("hitFlash"));
  EXPECT_FALSE(camera->shaking());
}

// A hit is heard at once, with a sound of its own; health falling to a quarter beeps once,
// not again for each hit after it.
TEST_F(GameplaySceneTest, AHitIsHeardAndLowHealthBeepsOnce) {
  play_level(3);
  GameObject& car = *registry().groundCarRunning;
  car.send_message("ApplyDamage", to_value(DamagePackage{5, {}}));
  GameObject* sound = newest(world(), "One shot audio");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->get_component<AudioSource>()->clip->name, "playerHit");

  auto* alarm = world().find_first<HealthBarAlarm>();
  ASSERT_NE(alarm, nullptr);
  AudioSource* beeper = alarm->source.get();
  ASSERT_NE(beeper, nullptr);
  step();
  EXPECT_EQ(beeper->one_shots_playing(), 0) << "no warning at full health";
  int hp = session().PlayerHealth;
  car.send_message("ApplyDamage", to_value(DamagePackage{hp - hp / 4, {}}));
  step(2);
  EXPECT_TRUE(alarm->lowHealth());
  EXPECT_EQ(beeper->one_shots_playing(), 1);
  run_seconds(1.0);
  car.send_message("ApplyDamage", to_value(DamagePackage{1, {}}));
  step(2);
  EXPECT_TRUE(alarm->flashing());
  EXPECT_EQ(beeper->one_shots_playing(), 0);
}

}  // namespace
}  // namespace skycar::testing
