/*
 * Drives Rigidbody through the simulated world and checks motion, forces, sleeping, collider
 * ownership, teleports and contacts. The tests place boxes and spheres, give some of them a body,
 * advance time with steps or seconds, and read back transforms, velocities, counts or the contact
 * journal. At normal time scale a step lasts 0.02 s, so a second is 50 steps. Destroyed bodies are
 * given a step before the counts are read, while attachment and deactivation are checked at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"

namespace skycar::testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxFallsOntoGroundAndSleepsAtRest) {
  ground();
  GameObject& crate = box("crate", Vec3(0.f, 5.f, 0.f));
  Rigidbody& rb = crate.add_component<Rigidbody>();
  seconds(0.5);
  EXPECT_LT(crate.transform().position().y, 5.f);
  EXPECT_LT(rb.velocity().y, -1.f);
  seconds(5.0);
  // The ground's top is at 0 and the crate is one unit high, so its centre rests at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 0.01f);
  EXPECT_TRUE(rb.is_sleeping());
  // The ground has a collider but no Rigidbody, so the sleeping crate leaves no body awake.
  EXPECT_EQ(physics.awake_body_count(), 0);
}

TEST_F(RigidbodyTest, ForceModesOnTwoKilogramBody) {
  struct Case {
    ForceMode mode;
    float expected_vx;  // after one 0.02 s step, from 10 along x
  };
  // Force and Impulse divide by the mass, while Force and Acceleration scale with the step. From
  // 10 this gives 0.1, 0.2, 5 and 10 in table order.
  const Case cases[] = {
      {ForceMode::Force, 10.f / 2.f * 0.02f},
      {ForceMode::Acceleration, 10.f * 0.02f},
      {ForceMode::Impulse, 10.f / 2.f},
      {ForceMode::VelocityChange, 10.f},
  };
  for (const Case& c : cases) {
    GameObject& o = box("body", Vec3(0.f, 10.f, 0.f));
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.set_mass(2.f);
    rb.set_use_gravity(false);
    rb.add_force(Vec3(10.f, 0.f, 0.f), c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected_vx, 1e-4f) << static_cast<int>(c.mode);
    // Forces last one step; the velocity stays.
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected_vx, 1e-4f) << static_cast<int>(c.mode);
    world.destroy(o);
    // Lets the removal finish before the next case puts its box in the same place.
    steps(1);
  }
}

TEST_F(RigidbodyTest, GravityOffFloatsAndOnFalls) {
  GameObject& o = box("balloon", Vec3(0.f, 10.f, 0.f));
  Rigidbody& rb = o.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  seconds(1.0);
  EXPECT_FLOAT_EQ(o.transform().position().y, 10.f);
  rb.set_use_gravity(true);
  seconds(1.0);
  // Bullet updates velocity before position, so 50 steps fall 9.81 * 0.0004 * 1275, about 5.0,
  // instead of the exact 4.905. The tolerance covers that difference.
  EXPECT_NEAR(o.transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
}

TEST_F(RigidbodyTest, RigidbodyAddedAtRunTimeMakesStaticPropFall) {
  ground();
  GameObject& sign = box("sign", Vec3(0.f, 3.f, 0.f), Vec3(0.2f, 2.f, 0.2f));
  seconds(1.0);
  EXPECT_FLOAT_EQ(sign.transform().position().y, 3.f);
  // A collider without a Rigidbody does not count as a body.
  EXPECT_EQ(physics.body_count(), 0);

  Rigidbody& rb = add_rigidbody(sign);
  rb.set_use_gravity(true);
  EXPECT_EQ(&add_rigidbody(sign), &rb);  // a second call keeps the one body
  EXPECT_EQ(physics.body_count(), 1);
  EXPECT_EQ(sign.get_component<BoxCollider>()->attached_rigidbody(), &rb);
  seconds(3.0);
  // Standing upright the sign would rest at 1, half its height; the looser bound also admits one
  // that has toppled.
  EXPECT_LT(sign.transform().position().y, 1.5f);
}

TEST_F(RigidbodyTest, SecondRigidbodyOnAnObjectRemovesItself) {
  GameObject& o = box("o", Vec3(0.f));
  Rigidbody& first = o.add_component<Rigidbody>();
  o.add_component<Rigidbody>();
  // The duplicate is still to be removed after add_component returns, so the count is read after a
  // step. The first body must be the one that survives.
  steps(1);
  EXPECT_EQ(o.get_components<Rigidbody>().size(), 1u);
  EXPECT_EQ(o.get_component<Rigidbody>(), &first);
  EXPECT_EQ(physics.body_count(), 1);
}

TEST_F(RigidbodyTest, ChildCollidersJoinTheBodyAndLeaveWithIt) {
  ground();
  GameObject& car = world.create_object("car");
  car.transform().set_position(Vec3(0.f, 2.f, 0.f));
  box("hull", Vec3(0.f, 2.f, 0.f), Vec3(2.f, 0.5f, 4.f), &car);
  // The body is added after the hull, so it has to gather colliders that already exist below it.
  Rigidbody& rb = car.add_component<Rigidbody>();
  seconds(3.0);
  // Resting on the hull child: the body's origin sits half the hull's height up.
  EXPECT_NEAR(car.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(car.find_descendant("hull")->get_component<Collider>()->attached_rigidbody(), &rb);

  // Destroys the component alone. The car and its hull stay, and the hull's collider must remain
  // in the world without a body, which makes two colliders with the ground.
  world.destroy(rb);
  steps(1);
  EXPECT_EQ(physics.body_count(), 0);
  EXPECT_EQ(physics.collider_count(), 2);
  // The probe spans heights 0.15 to 0.35, clear of the ground at 0, so its one hit is the hull.
  EXPECT_EQ(physics.overlap_sphere(Vec3(0.f, 0.25f, 0.f), 0.1f).size(), 1u);
}

TEST_F(RigidbodyTest, NestedBodyTakesItsCollidersAndGivesThemBack) {
  GameObject& car = box("car", Vec3(0.f, 10.f, 0.f), Vec3(2.f, 1.f, 4.f));
  Rigidbody& car_body = car.add_component<Rigidbody>();
  car_body.set_use_gravity(false);
  GameObject& turret = box("turret", Vec3(0.f, 11.f, 0.f), Vec3(0.5f), &car);
  Collider& turret_shape = *turret.get_component<Collider>();
  EXPECT_EQ(turret_shape.attached_rigidbody(), &car_body);

  Rigidbody& turret_body = turret.add_component<Rigidbody>();
  EXPECT_EQ(physics.body_count(), 2);
  EXPECT_EQ(turret_shape.attached_rigidbody(), &turret_body);
  // Ten steps drop the turret about 0.22, less than the 0.25 gap above the car's roof, so the
  // car's height can be compared exactly.
  steps(10);
  EXPECT_LT(turret.transform().position().y, 11.f);  // falls on its own (and off the car)
  EXPECT_FLOAT_EQ(car.transform().position().y, 10.f);

  world.destroy(turret_body);
  steps(1);
  // Read after the step that completes the removal; from here the turret must hold still with the
  // car.
  float y = turret.transform().position().y;
  steps(10);
  EXPECT_FLOAT_EQ(turret.transform().position().y, y);  // back on the weightless car
  EXPECT_EQ(physics.body_count(), 1);
}

TEST_F(RigidbodyTest, ColliderTurnedIntoTriggerLetsBodiesThrough) {
  GameObject& floor = ground();
  ContactJournal& floor_log = listen(floor);
  GameObject& crate = box("crate", Vec3(0.f, 3.f, 0.f));
  crate.add_component<Rigidbody>();
  seconds(2.0);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  // The crate is at rest on the floor by now, so it has to start falling again without being
  // pushed.
  floor.get_component<Collider>()->set_is_trigger(true);
  seconds(0.5);
  EXPECT_LT(crate.transform().position().y, 0.f);
  // The match covers the whole journal in order: one hit while the floor was solid, one entry once
  // it was a trigger, and nothing more.
  EXPECT_THAT(journal, ::testing::ElementsAre("ground hit crate", "ground enter crate"));
  (void)floor_log;
}

TEST_F(RigidbodyTest, TeleportMovesBodyAndKeepsItThere) {
  GameObject& o = box("o", Vec3(0.f));
  Rigidbody& rb = o.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  steps(1);
  // Writes the transform, not the body. The step must take this as the body's new pose instead of
  // writing the old one back over it.
  o.transform().set_position(Vec3(5.f, 0.f, 0.f));
  steps(1);
  EXPECT_FLOAT_EQ(rb.position().x, 5.f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
  ground();
  GameObject& pusher = box("pusher", Vec3(-3.f, 0.5f, 0.f));
  Rigidbody& kin = pusher.add_component<Rigidbody>();
  kin.set_is_kinematic(true);
  GameObject& crate = box("crate", Vec3(0.f, 0.5f, 0.f));
  crate.add_component<Rigidbody>();
  seconds(3.0);  // the crate settles and sleeps
  for (int i = 1; i <= 100; ++i) {
    // Each step gets its own target 0.05 further on, so 100 steps carry the pusher from -3 to 2.
    // It meets the crate when its centre reaches -1.
    kin.move_position(Vec3(-3.f + 0.05f * static_cast<float>(i), 0.5f, 0.f));
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.f, 1e-4f);
  // The pusher's front face ends at 2.5, so the crate's centre must have been driven beyond it.
  EXPECT_GT(crate.transform().position().x, 2.5f);
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);  // no gravity on kinematic bodies
}

TEST_F(RigidbodyTest, FrozenRotationAndDragChangeTheMotion) {
  GameObject& o = box("o", Vec3(0.f, 10.f, 0.f));
  Rigidbody& rb = o.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  rb.set_freeze_rotation(true);
  // VelocityChange would give the body spin regardless of its inertia, so zero angular velocity
  // shows that the freeze holds.
  rb.add_torque(Vec3(0.f, 5.f, 0.f), ForceMode::VelocityChange);
  rb.set_drag(1.f);
  rb.set_velocity(Vec3(10.f, 0.f, 0.f));
  seconds(1.0);
  EXPECT_NEAR(glm::length(rb.angular_velocity()), 0.f, 1e-6f);
  // v / (1 + drag * dt) per step, 50 steps.
  EXPECT_NEAR(rb.velocity().x, 10.f * std::pow(1.f / 1.02f, 50.f), 0.05f);
}

TEST_F(RigidbodyTest, TimeScaleZeroRunsNoSteps) {
  GameObject& o = box("o", Vec3(0.f, 10.f, 0.f));
  o.add_component<Rigidbody>();
  world.time().set_time_scale(0.f);
  // These count frames, not simulation steps: with time stopped, 60 of them leave step_count at 0,
  // and at normal scale one frame runs one step.
  steps(60);
  EXPECT_EQ(physics.step_count(), 0);
  EXPECT_FLOAT_EQ(o.transform().position().y, 10.f);
  world.time().set_time_scale(1.f);
  steps(1);
  EXPECT_EQ(physics.step_count(), 1);
  EXPECT_LT(o.transform().position().y, 10.f);
}

TEST_F(RigidbodyTest, DeactivatedObjectLeavesTheSimulation) {
  ground();
  GameObject& o = box("o", Vec3(0.f, 5.f, 0.f));
  o.add_component<Rigidbody>();
  steps(5);
  float y = o.transform().position().y;
  o.set_active(false);
  // Checked with no step in between: deactivation must take the body and its collider out at once,
  // leaving the ground's collider alone.
  EXPECT_EQ(physics.body_count(), 0);
  EXPECT_EQ(physics.collider_count(), 1);
  steps(20);
  EXPECT_FLOAT_EQ(o.transform().position().y, y);
  // Reactivation has to put the body back into the simulation, or the height would stay at y.
  o.set_active(true);
  steps(20);
  EXPECT_LT(o.transform().position().y, y);
}

TEST_F(RigidbodyTest, FastSmallBodyDoesNotPassThroughThinWall) {
  box("wall", Vec3(0.f, 0.f, 5.f), Vec3(10.f, 10.f, 0.1f));
  GameObject& shot = sphere("shot", Vec3(0.f));
  shot.get_component<SphereCollider>()->set_radius(0.05f);
  Rigidbody& rb = shot.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  rb.set_velocity(Vec3(0.f, 0.f, 200.f));  // 4 units a step
  ContactJournal& j = listen(shot);
  // Without a sweep the shot would be at 4 after one step and 8 after the next, never overlapping
  // the wall at 4.95 to 5.05.
  steps(5);
  EXPECT_LT(shot.transform().position().z, 5.f);
  EXPECT_FALSE(j.collisions.empty());
}

// The sweep of a fast body skips what its layer cannot hit but nothing it can.
TEST_F(RigidbodyTest, FastBodyIsSweptOnlyAgainstLayersItCollidesWith) {
  int round = world.layers().layer("Round"), glass = world.layers().layer("Glass");
  physics.set_layer_collision(round, glass, false);
  box("glass", Vec3(0.f, 0.f, 5.f), Vec3(10.f, 10.f, 0.1f)).set_layer("Glass");
  box("wall", Vec3(0.f, 0.f, 13.f), Vec3(10.f, 10.f, 0.1f));
  GameObject& shot = sphere("shot", Vec3(0.f));
  shot.set_layer("Round");
  shot.get_component<SphereCollider>()->set_radius(0.05f);
  Rigidbody& rb = shot.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  rb.set_velocity(Vec3(0.f, 0.f, 200.f));
  ContactJournal& j = listen(shot);
  // Six steps at 4 units would reach 24, so ending short of 13 means the wall stopped the shot
  // after it went through the glass.
  steps(6);
  EXPECT_GT(shot.transform().position().z, 5.f);
  EXPECT_LT(shot.transform().position().z, 13.f);
  // Exactly one collision, so passing the glass must not be reported either.
  ASSERT_EQ(j.collisions.size(), 1u);
  EXPECT_EQ(j.collisions[0].game_object->name(), "wall");
}

}  // namespace
}  // namespace skycar::testing

namespace skycar {
namespace {

// Game code that places a body and then turns it in the same step keeps both.
using testing::PhysicsTest;

TEST_F(PhysicsTest, MoveRotationKeepsAPositionWrittenSinceTheLastStep) {
  GameObject& craft = box("craft", {0, 10, 0});
  auto& body = craft.add_component<Rigidbody>();
  body.set_use_gravity(false);
  // Gives the body a settled pose at the old place, which the position written next must override.
  steps(2);
  craft.transform().set_position({5, 20, 5});
  // The body has not been stepped since the transform was written, so turning it must not bring
  // back its earlier position.
  body.move_rotation(quat_from_euler({0, 90, 0}));
  steps(1);
  EXPECT_NEAR(glm::distance(craft.transform().position(), Vec3(5, 20, 5)), 0.f, 1e-3f);
  EXPECT_LT(angle_between(craft.transform().rotation(), quat_from_euler({0, 90, 0})), 0.1f);
}

}  // namespace
}  // namespace skycar

namespace skycar {
namespace {

using testing::PhysicsTest;

// A fast body keeps a predictive contact with what lies ahead until the next step; removing
// both in one frame must not touch the one removed first (a sanitizer build catches it).
TEST_F(PhysicsTest, RemovingAFastBodyAndWhatItIsAboutToHitInOneFrame) {
  GameObject& wall = box("wall", {0, 0, 3}, {4, 4, 0.2f});
  GameObject& shot = sphere("shot", {0, 0, 0}, 0.05f);
  auto& body = shot.add_component<Rigidbody>();
  body.set_use_gravity(false);
  body.set_velocity({0, 0, 120});
  // One step carries the shot 2.4 units, just short of the wall's face at 2.9. The next would take
  // it to 4.8, so the wall lies within its coming path.
  steps(1);
  // The shot goes first, so removing the wall must cope with a contact partner that is already on
  // its way out.
  world.destroy(shot);
  world.destroy(wall);
  // Completes both removals and then simulates on without either object.
  steps(2);
  EXPECT_EQ(world.find_object("wall"), nullptr);
}

}  // namespace
}  // namespace skycar
