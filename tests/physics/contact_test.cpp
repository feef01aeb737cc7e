#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace skycar::testing {
namespace {

using ::testing::ElementsAre;
using ContactTest = PhysicsTest;

// A trigger zone at the origin and a body that can be driven through it.
struct ZoneAndCar : PhysicsTest {
  GameObject& zone = box("zone", Vec3(0.f), Vec3(4.f));
  GameObject& car = box("car", Vec3(-10.f, 0.f, 0.f));
  Rigidbody& rb = car.add_component<Rigidbody>();

  ZoneAndCar() {
    zone.get_component<BoxCollider>()->set_is_trigger(true);
    rb.set_use_gravity(false);
    listen(zone);
    listen(car);
  }
  void drive_to(float x) {
    car.transform().set_position(Vec3(x, 0.f, 0.f));
    steps(2);
  }
};

TEST_F(ZoneAndCar, EnterAndExitOnceEachToBothSides) {
  steps(2);
  EXPECT_TRUE(journal.empty());
  drive_to(0.f);
  drive_to(0.5f);  // still inside: nothing new
  EXPECT_THAT(journal, ElementsAre("zone enter car", "car enter zone"));
  journal.clear();
  drive_to(10.f);
  drive_to(11.f);
  EXPECT_THAT(journal, ElementsAre("zone exit car", "car exit zone"));
}

TEST_F(ZoneAndCar, MovingBodyIsSeenEnteringAndLeaving) {
  rb.set_velocity(Vec3(10.f, 0.f, 0.f));  // crosses the zone in about two seconds
  seconds(3.0);
  EXPECT_THAT(journal,
              ElementsAre("zone enter car", "car enter zone", "zone exit car", "car exit zone"));
}

TEST_F(ZoneAndCar, BodySleepingInsideStaysInside) {
  drive_to(0.f);
  seconds(4.0);
  EXPECT_TRUE(rb.is_sleeping());
  EXPECT_EQ(journal.size(), 2u);
  rb.wake_up();
  seconds(1.0);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ZoneAndCar, DestroyedOrDeactivatedInsideGivesNoExitAndNoCrash) {
  drive_to(0.f);
  journal.clear();
  world.destroy(car);
  steps(3);
  EXPECT_TRUE(journal.empty());

  GameObject& second = box("second", Vec3(0.f));
  second.add_component<Rigidbody>().set_use_gravity(false);
  listen(second);
  steps(2);
  EXPECT_THAT(journal, ElementsAre("zone enter second", "second enter zone"));
  journal.clear();
  second.set_active(false);
  steps(2);
  second.set_active(true);
  steps(2);
  // Back in the simulation inside the zone: a fresh enter.
  EXPECT_THAT(journal, ElementsAre("zone enter second", "second enter zone"));
}

struct DestroyOnEnter : Behaviour<DestroyOnEnter> {
  static constexpr std::string_view kClassName = "DestroyOnEnter";
  void on_trigger_enter(Collider& other) override { world().destroy(other.game_object()); }
};

TEST_F(ZoneAndCar, ReceiverDestroyingTheOtherInTheCallbackIsSafe) {
  zone.add_component<DestroyOnEnter>();
  drive_to(0.f);
  steps(3);
  EXPECT_EQ(world.find_object("car"), nullptr);
}

TEST_F(ZoneAndCar, OnlyActiveEnabledComponentsHearIt) {
  zone.get_component<ContactJournal>()->set_enabled(false);
  drive_to(0.f);
  EXPECT_THAT(journal, ElementsAre("car enter zone"));
}

TEST_F(ZoneAndCar, TriggerOnChildOfBodyAlsoReachesTheBodyObject) {
  GameObject& truck = world.create_object("truck");
  truck.transform().set_position(Vec3(0.f, 20.f, 0.f));
  truck.add_component<Rigidbody>().set_use_gravity(false);
  box("bumper", Vec3(0.f, 20.f, 0.f), Vec3(1.f), &truck)
      .get_component<BoxCollider>()
      ->set_is_trigger(true);
  listen(truck);
  GameObject& prop = box("prop", Vec3(0.f, 20.5f, 0.f), Vec3(0.5f));  // static scenery
  steps(2);
  // The bumper rides on the truck's body, so static scenery counts; the truck hears it too.
  EXPECT_THAT(journal, ElementsAre("truck enter prop"));
  (void)prop;
}

// Knocks over tagged scenery that enters its trigger, as the car's bumper does.
struct KnockOver : Behaviour<KnockOver> {
  static constexpr std::string_view kClassName = "KnockOver";
  int hits = 0;
  void on_trigger_enter(Collider& other) override {
    if (!other.game_object().compare_tag("RigidBodyCollider")) return;
    ++hits;
    add_rigidbody(other.game_object()).set_use_gravity(true);
  }
};

TEST_F(ContactTest, SceneryGivenABodyInsideATriggerFallsWithoutEnteringAgain) {
  ground();
  GameObject& car = world.create_object("car");
  car.transform().set_position(Vec3(-6.f, 0.5f, 0.f));
  Rigidbody& rb = car.add_component<Rigidbody>();
  rb.set_is_kinematic(true);
  GameObject& bumper = box("bumper", Vec3(-6.f, 1.5f, 0.f), Vec3(1.f, 1.f, 3.f), &car);
  bumper.get_component<Collider>()->set_is_trigger(true);
  KnockOver& knock = bumper.add_component<KnockOver>();
  // Hangs half a unit above the ground while it is scenery.
  GameObject& sign = box("sign", Vec3(0.f, 2.5f, 0.f), Vec3(0.2f, 4.f, 0.2f));
  sign.set_tag("RigidBodyCollider");
  box("bench", Vec3(0.f, 1.5f, 1.5f), Vec3(1.f));  // untagged: stays put
  steps(1);
  for (int i = 1; i <= 50; ++i) {  // drive through at 6 units a second
    rb.move_position(Vec3(-6.f + 0.12f * static_cast<float>(i), 0.5f, 0.f));
    steps(1);
  }
  EXPECT_EQ(knock.hits, 1);
  EXPECT_NE(sign.get_component<Rigidbody>(), nullptr);
  EXPECT_EQ(world.find_object("bench")->get_component<Rigidbody>(), nullptr);
  seconds(3.0);
  EXPECT_LT(sign.transform().position().y, 2.1f);
  EXPECT_EQ(sign.get_components<Rigidbody>().size(), 1u);
}

TEST_F(ContactTest, BodyRestingOnRemovedSceneryFalls) {
  GameObject& shelf = box("shelf", Vec3(0.f, 2.f, 0.f), Vec3(4.f, 0.2f, 4.f));
  GameObject& crate = box("crate", Vec3(0.f, 2.6f, 0.f));
  Rigidbody& rb = crate.add_component<Rigidbody>();
  seconds(4.0);
  ASSERT_TRUE(rb.is_sleeping());
  world.destroy(shelf);
  seconds(1.0);
  EXPECT_LT(crate.transform().position().y, 0.f);
}

TEST_F(ContactTest, StaticTriggerIgnoresStaticScenery) {
  GameObject& zone = box("zone", Vec3(0.f), Vec3(4.f));
  zone.get_component<BoxCollider>()->set_is_trigger(true);
  listen(zone);
  box("rock", Vec3(0.f));
  steps(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, CollisionEnterOnceWithContactDetails) {
  ground();
  GameObject& crate = box("crate", Vec3(0.f, 3.f, 0.f));
  crate.add_component<Rigidbody>();
  ContactJournal& crate_log = listen(crate);
  ContactJournal& ground_log = listen(*world.find_object("ground"));
  seconds(3.0);
  EXPECT_THAT(journal, ElementsAre("ground hit crate", "crate hit ground"));  // creation order
  ASSERT_EQ(crate_log.collisions.size(), 1u);
  const Collision& c = crate_log.collisions[0];
  EXPECT_EQ(c.game_object->name(), "ground");
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_NEAR(c.normal.y, 1.f, 1e-3f);    // from the ground toward the crate
  EXPECT_GT(c.relative_velocity.y, 5.f);  // the ground "rises" at the falling crate
  EXPECT_NEAR(c.point.y, 0.f, 0.1f);      // within one step's penetration
  ASSERT_EQ(ground_log.collisions.size(), 1u);
  EXPECT_NEAR(ground_log.collisions[0].normal.y, -1.f, 1e-3f);
  EXPECT_NE(ground_log.collisions[0].rigidbody, nullptr);
}

TEST_F(ContactTest, IgnoreCollisionLetsBodiesPassAndCanBeUndone) {
  GameObject& floor = ground();
  GameObject& crate = box("crate", Vec3(0.f, 2.f, 0.f));
  crate.add_component<Rigidbody>();
  listen(crate);
  physics.ignore_collision(*crate.get_component<Collider>(), *floor.get_component<Collider>());
  EXPECT_TRUE(physics.ignoring(*floor.get_component<Collider>(), *crate.get_component<Collider>()));
  seconds(2.0);
  EXPECT_LT(crate.transform().position().y, -5.f);
  EXPECT_TRUE(journal.empty());

  GameObject& other = box("other", Vec3(3.f, 2.f, 0.f));
  other.add_component<Rigidbody>();
  seconds(2.0);
  EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f);  // only that pair was ignored
}

// Ignoring a pair that touches parts it at once; undoing it while they overlap, with neither
// moving, brings their contact back.
TEST_F(ContactTest, IgnoringATouchingPairPartsItAndUndoingBringsItBack) {
  GameObject& floor = ground();
  GameObject& crate = box("crate", Vec3(0.f, 0.5f, 0.f));
  crate.add_component<Rigidbody>();
  GameObject& hovering = box("hovering", Vec3(3.f, 0.3f, 0.f));  // sunk 0.2 into the ground
  hovering.add_component<Rigidbody>().set_use_gravity(false);
  Collider& ground_collider = *floor.get_component<Collider>();
  physics.ignore_collision(*hovering.get_component<Collider>(), ground_collider);
  seconds(1.0);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(hovering.transform().position().y, 0.3f, 1e-4f);

  physics.ignore_collision(*crate.get_component<Collider>(), ground_collider);
  physics.ignore_collision(*hovering.get_component<Collider>(), ground_collider, false);
  seconds(1.0);
  EXPECT_LT(crate.transform().position().y, -1.f);
  EXPECT_GT(hovering.transform().position().y, 0.45f);  // pushed out of the ground
}

TEST_F(ContactTest, LayerMatrixSeparatesLayers) {
  physics.set_layer_collision("Ghosts", "Default", false);
  EXPECT_FALSE(physics.layers_collide(world.layers().find("Ghosts"), 0));
  ground();
  GameObject& ghost = box("ghost", Vec3(0.f, 2.f, 0.f));
  ghost.set_layer("Ghosts");
  ghost.add_component<Rigidbody>();
  GameObject& crate = box("crate", Vec3(3.f, 2.f, 0.f));
  crate.add_component<Rigidbody>();
  seconds(2.0);
  EXPECT_LT(ghost.transform().position().y, -5.f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, TriggerAndBodyOrderFollowsCreation) {
  GameObject& a = box("a", Vec3(0.f), Vec3(2.f));
  GameObject& b = box("b", Vec3(0.f), Vec3(2.f));
  a.get_component<Collider>()->set_is_trigger(true);
  b.get_component<Collider>()->set_is_trigger(true);
  listen(a);
  listen(b);
  GameObject& probe = box("probe", Vec3(10.f, 0.f, 0.f), Vec3(0.5f));
  probe.add_component<Rigidbody>().set_use_gravity(false);
  steps(1);
  probe.transform().set_position(Vec3(0.f));
  steps(2);
  EXPECT_THAT(journal, ElementsAre("a enter probe", "b enter probe"));
}

// Colliders without a body that game code moves each frame (an enemy's) keep meeting moving
// bodies, and queries see exactly where they are, however long they rested before.
TEST_F(ContactTest, SceneryMovedByGameCodeMeetsBodiesAndQueriesFollowIt) {
  GameObject& wall = box("wall", Vec3(0.f, 0.f, 40.f), Vec3(1.f, 4.f, 4.f));
  listen(wall);
  steps(5);  // long at rest
  // Small moves, a step after each: more than a metre in all, less each time.
  for (float x = 8.f; x >= 5.f; x -= 0.25f) {
    wall.transform().set_position(Vec3(x, 0.f, 0.f));
    steps(1);
  }
  auto found_at = [&](float x) {
    return physics.overlap_box(Vec3(x, 0.f, 0.f), Vec3(0.05f)).size();
  };
  EXPECT_EQ(found_at(5.f), 1u);
  EXPECT_EQ(found_at(5.6f), 0u);  // just outside the wall's face at 5.5
  EXPECT_EQ(found_at(7.f), 0u);   // where it was a moment ago
  EXPECT_EQ(physics.overlap_box(Vec3(0.f, 0.f, 40.f), Vec3(1.f)).size(), 0u);

  GameObject& ball = sphere("ball", Vec3(0.f));
  Rigidbody& rb = ball.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  rb.set_velocity(Vec3(10.f, 0.f, 0.f));
  steps(60);  // 12 m at this speed: through the wall, were it missed
  EXPECT_THAT(journal, ElementsAre("wall hit ball"));
  EXPECT_LT(ball.transform().position().x, 4.2f);
}

// Still colliders are looked at only when they or an object above them moves: scenery and
// triggers under a moved parent follow it, and objects moved and destroyed between two steps
// are simply gone.
TEST_F(ContactTest, SceneryFollowsAMovedParentAndMovedDeadObjectsAreForgotten) {
  GameObject& base = world.create_object("base");
  box("wall", Vec3(0.f, 0.f, 40.f)).set_parent(&base);
  GameObject& zone = box("zone", Vec3(0.f, 0.f, 40.f));
  zone.get_component<Collider>()->set_is_trigger(true);
  zone.set_parent(&base);
  steps(5);
  base.transform().set_position(Vec3(0.f, 0.f, -40.f));
  for (int i = 0; i < 40; ++i) {
    GameObject& doomed = box("doomed", Vec3(0.f, 0.f, 80.f));
    steps(1);
    doomed.transform().set_position(Vec3(0.f, 0.f, 90.f));
    world.destroy(doomed);
  }
  world.step(kStep / 10);  // a frame without a step: the dead are swept out before the next
  steps(1);
  std::vector<std::string> found;
  for (Collider* c : physics.overlap_box(Vec3(0.f), Vec3(0.1f), kIdentity, kAllLayers, true))
    found.push_back(c->game_object().name());
  EXPECT_THAT(found, ElementsAre("wall", "zone"));
  EXPECT_TRUE(
      physics.overlap_box(Vec3(0.f, 0.f, 40.f), Vec3(0.1f), kIdentity, kAllLayers, true).empty());
}

}  // namespace
}  // namespace skycar::testing
