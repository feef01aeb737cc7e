#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace skycar::testing {
namespace {

using ::testing::ElementsAre;
using QueryTest = PhysicsTest;

std::vector<std::string> names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->game_object().name());
  return out;
}

// An enemy at the origin searching a box of half-sizes (10, 5, 20) centred half its depth
// ahead: it covers z from -10 to 30.
struct SearchBox : PhysicsTest {
  const Vec3 view_range{10.f, 5.f, 20.f};
  std::uint32_t player_mask = 0;

  // The mask is looked up once here; players created later get the same layer by name in
  // player_at().
  SearchBox() { player_mask = world.layers().mask({"Player"}); }
  GameObject& player_at(Vec3 p, const std::string& name = "player") {
    GameObject& o = box(name, p, Vec3(1.f));
    o.set_layer("Player");
    return o;
  }
  std::vector<std::string> search() {
    // The centre lies at z = 20 * 0.5 = 10, and view_range is passed whole because overlap_box
    // takes half-sizes.
    Vec3 centre = Vec3(0.f, 0.f, 1.f) * view_range.z * 0.5f;
    return names(physics.overlap_box(centre, view_range, kIdentity, player_mask));
  }
};

TEST_F(SearchBox, FindsPlayersInsideAlongTheWorldForwardAxis) {
  struct Case {
    Vec3 position;
    bool found;
  };
  // A player is a unit box, so it reaches 0.5 each way: at z = -9 it ends at -9.5, inside the
  // limit of -10, while at -11 it comes no nearer than -10.5.
  const Case cases[] = {
      {{0.f, 0.f, -9.f}, true},  {{0.f, 0.f, -11.f}, false}, {{0.f, 0.f, 29.f}, true},
      {{0.f, 0.f, 31.f}, false}, {{9.f, 4.f, 0.f}, true},    {{11.f, 0.f, 0.f}, false},
      {{0.f, 6.f, 0.f}, false},  {{0.f, 0.f, 10.f}, true},  // well inside, touching no face
  };
  for (const Case& c : cases) {
    GameObject& p = player_at(c.position);
    // Searched before any step has run since the player was created, so new colliders must be
    // found at once.
    EXPECT_EQ(search().size(), c.found ? 1u : 0u)
        << c.position.x << " " << c.position.y << " " << c.position.z;
    world.destroy(p);
    // The step follows the destruction so that the next case starts without this player.
    steps(1);
  }
}

TEST_F(SearchBox, SeesOnlyThePlayerLayerAndNoTriggers) {
  box("wall", Vec3(0.f, 0.f, 5.f));  // Default layer, inside the box
  GameObject& zone = player_at(Vec3(0.f, 0.f, 6.f), "zone");
  zone.get_component<Collider>()->set_is_trigger(true);
  // The wall fails on its layer and the zone on being a trigger, so each rule is tested by an
  // object that passes the other.
  EXPECT_TRUE(search().empty());
  // The final true asks for triggers as well, which shows that the zone was within reach all
  // along.
  EXPECT_THAT(
      names(physics.overlap_box(Vec3(0.f, 0.f, 10.f), view_range, kIdentity, player_mask, true)),
      ElementsAre("zone"));
}

TEST_F(SearchBox, ColliderLargerThanTheBoxIsFound) {
  GameObject& hangar = player_at(Vec3(0.f, 0.f, 10.f), "hangar");
  // The hangar spans z from -40 to 60 and encloses the whole search box, so no face of one crosses
  // a face of the other; a test of surfaces or corners of the hangar alone would miss it.
  hangar.get_component<BoxCollider>()->set_size(Vec3(100.f));
  EXPECT_THAT(search(), ElementsAre("hangar"));
}

TEST_F(SearchBox, ResultsComeInCreationOrder) {
  player_at(Vec3(0.f, 0.f, 20.f), "first");
  player_at(Vec3(0.f, 0.f, 0.f), "second");
  GameObject& car = world.create_object("car");
  car.set_layer("Player");
  car.transform().set_position(Vec3(0.f, 0.f, 10.f));
  // Puts the hull on a moving body while the other players have none; the result must still not be
  // grouped by body or sorted by distance.
  car.add_component<Rigidbody>().set_use_gravity(false);
  GameObject& hull = player_at(Vec3(0.f, 0.f, 10.f), "hull");
  hull.set_parent(&car);
  player_at(Vec3(0.f, 0.f, 5.f), "last");
  steps(1);
  EXPECT_THAT(search(), ElementsAre("first", "second", "hull", "last"));
}

// The buffer form keeps what the buffer held and adds the same answer after it, in creation
// order, so a caller can gather several boxes into one list.
TEST_F(SearchBox, BufferFormAddsTheSameAnswerAfterWhatItHeld) {
  player_at(Vec3(0.f, 0.f, 20.f), "first");
  GameObject& before = player_at(Vec3(0.f, 0.f, 200.f), "held");
  player_at(Vec3(0.f, 0.f, 0.f), "second");
  steps(1);
  std::vector<Collider*> out{before.get_component<Collider>()};
  const Vec3 centre(0.f, 0.f, 10.f);
  physics.overlap_box_into(out, centre, view_range, kIdentity, player_mask);
  EXPECT_THAT(names(out), ElementsAre("held", "first", "second"));
  physics.overlap_box_into(out, centre, view_range, kIdentity, world.layers().mask({"Enemy"}));
  EXPECT_EQ(out.size(), 3u) << "nothing on the layer, nothing added";
}

TEST_F(SearchBox, FindsAPlayerThatMovedSinceTheLastStep) {
  GameObject& p = player_at(Vec3(0.f, 0.f, 100.f));
  p.add_component<Rigidbody>().set_use_gravity(false);
  steps(1);
  EXPECT_TRUE(search().empty());
  // Moved through the transform and not by velocity: the search after the step must use the new
  // place, 100 units from the old one.
  p.transform().set_position(Vec3(0.f, 0.f, 0.f));
  steps(1);
  EXPECT_THAT(search(), ElementsAre("player"));
}

// A sparse layer is searched through its own few records, a crowded one through the broad
// phase: both give the same answer, and a layer set just now counts at once.
TEST_F(SearchBox, SparseAndCrowdedLayersAnswerAlike) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 100; ++i) {
    // The crowd fills x from -5 to 4 and z from 0 to 9, wholly inside the search box, so the layer
    // alone keeps it out of the player search.
    crowd.push_back(
        &box("crowd", Vec3(static_cast<float>(i % 10) - 5.f, 0.f, static_cast<float>(i / 10))));
    crowd.back()->set_layer("Enemy");
  }
  player_at(Vec3(0.f, 0.f, 12.f), "player");
  GameObject& car = world.create_object("car");
  car.add_component<Rigidbody>().set_use_gravity(false);
  GameObject& hull = player_at(Vec3(3.f, 0.f, 12.f), "hull");
  hull.set_parent(&car);
  box("turret", Vec3(3.f, 1.f, 12.f)).set_parent(&car);  // the car spans two layers
  steps(1);
  EXPECT_THAT(search(), ElementsAre("player", "hull"));

  GameObject& convert = *crowd.front();
  convert.set_layer("Player");  // no step in between
  // The converted object comes first because it was created first; changing its layer does not
  // move it to the end.
  EXPECT_THAT(search(), ElementsAre("crowd", "player", "hull"));
  convert.set_layer("Enemy");
  // The hull changes layer while it is part of the car's body, and again no step runs before the
  // search.
  hull.set_layer("Enemy");
  EXPECT_THAT(search(), ElementsAre("player"));

  const std::uint32_t enemies = world.layers().mask({"Enemy"});
  const Vec3 centre = Vec3(0.f, 0.f, 1.f) * view_range.z * 0.5f;
  // All 100 of the crowd, with the converted one back among them, plus the hull make 101; the
  // turret stays on its own layer.
  EXPECT_EQ(physics.overlap_box(centre, view_range, kIdentity, enemies).size(), 101u);
}

TEST_F(SearchBox, CollidersOnALayerAreThoseAWorldWideSearchFinds) {
  // Far outside any search used above, to show that colliders_on() has no limit of distance.
  player_at(Vec3(0.f, 0.f, 5000.f), "far");
  box("wall", Vec3(0.f, 0.f, 5.f));
  GameObject& zone = player_at(Vec3(0.f, 0.f, 6.f), "zone");
  zone.get_component<Collider>()->set_is_trigger(true);
  GameObject& car = world.create_object("car");
  car.add_component<Rigidbody>().set_use_gravity(false);
  GameObject& hull = player_at(Vec3(0.f, 0.f, -3.f), "hull");
  hull.set_parent(&car);
  // The car's own colliders span two layers.
  box("cockpit", Vec3(0.f, 2.f, -3.f), Vec3(1.f), &car).set_layer("Player");
  // Left on its default layer, so the roof must stay out although the cockpit on the same body is
  // listed.
  box("roof", Vec3(0.f, 3.f, -3.f), Vec3(1.f), &car);
  GameObject& gone = player_at(Vec3(1.f, 0.f, 0.f), "gone");
  steps(1);
  gone.set_layer("Default");  // read from the object, not the copy made at the last step
  EXPECT_THAT(names(physics.colliders_on(player_mask)), ElementsAre("far", "hull", "cockpit"));
  EXPECT_THAT(names(physics.colliders_on(player_mask, true)),
              ElementsAre("far", "zone", "hull", "cockpit"));
  // Compares the pointers themselves, so both ways must agree on the colliders and on their order.
  EXPECT_EQ(physics.colliders_on(player_mask),
            physics.overlap_box(Vec3(0.f), Vec3(1e6f), kIdentity, player_mask));
  // An empty mask selects no layer; it does not mean all layers.
  EXPECT_TRUE(physics.colliders_on(0).empty());
}

TEST_F(QueryTest, OverlapSphereFiltersByMask) {
  sphere("near", Vec3(0.f, 0.f, 3.f)).set_layer("Player");
  sphere("other layer", Vec3(0.f, 0.f, -3.f)).set_layer("Enemy");
  sphere("far", Vec3(0.f, 0.f, 30.f)).set_layer("Player");
  EXPECT_THAT(names(physics.overlap_sphere(Vec3(0.f), 5.f, world.layers().mask({"Player"}))),
              ElementsAre("near"));
  // With no mask given both layers are found, and only the distance keeps out the one at 30.
  EXPECT_THAT(names(physics.overlap_sphere(Vec3(0.f), 5.f)), ElementsAre("near", "other layer"));
  EXPECT_TRUE(physics.overlap_sphere(Vec3(0.f), 5.f, 0u).empty());
}

TEST_F(QueryTest, RotatedBoxQueryUsesItsOwnAxes) {
  // The stick covers x from 3.9 to 4.1: out of reach for a half-size of 0.5, within reach for one
  // of 5.
  box("stick", Vec3(4.f, 0.f, 0.f), Vec3(0.2f));
  Quat turned = quat_from_euler(Vec3(0.f, 90.f, 0.f));
  // Long along its local z: after turning 90 degrees about y it reaches along x.
  EXPECT_TRUE(physics.overlap_box(Vec3(0.f), Vec3(0.5f, 0.5f, 5.f), kIdentity).empty());
  EXPECT_THAT(names(physics.overlap_box(Vec3(0.f), Vec3(0.5f, 0.5f, 5.f), turned)),
              ElementsAre("stick"));
}

TEST_F(QueryTest, CapsulesAndSpheresAgainstBothQueryShapes) {
  // A lying capsule along x from -3 to 3 at height 2, radius 0.5: its caps are centred at 2.5.
  GameObject& pipe = world.create_object("pipe");
  pipe.transform().set_position(Vec3(0.f, 2.f, 0.f));
  auto& capsule = pipe.add_component<CapsuleCollider>();
  capsule.set_direction(0);
  // The height counts both caps: half of 6 less the radius 0.5 gives the 2.5 above.
  capsule.set_height(6.f);
  capsule.set_radius(0.5f);
  sphere("ball", Vec3(0.f, -2.f, 0.f), 1.f);
  struct Case {
    Vec3 centre;
    float size;  // box half-size, or sphere radius
    const char* box_finds;
    const char* sphere_finds;
  };
  // The two shapes differ at corners. In the third case the box corner (2.84, 2.34) is 0.34 from
  // the cap centre on both axes, a distance of 0.48 and so within 0.5; the sphere's centre is 0.65
  // away, more than 0.5 + 0.12. In the last, the corner is 0.95 from the ball's centre, inside its
  // radius of 1, while the sphere is 1.39 away against a reach of 1.25.
  const Case cases[] = {
      {{2.9f, 2.f, 0.f}, 0.1f, "pipe", "pipe"},            // inside the cap end
      {{3.8f, 2.f, 0.f}, 0.25f, "", ""},                   // past the cap
      {{2.96f, 2.46f, 0.f}, 0.12f, "pipe", ""},            // a box corner reaches the cap
      {{0.f, 0.f, 0.f}, 1.45f, "ball", "ball"},            // the pipe is 1.5 up
      {{0.f, 0.f, 0.f}, 1.55f, "pipe ball", "pipe ball"},  // creation order
      {{0.8f, -2.8f, 0.8f}, 0.25f, "ball", ""},            // a box corner in the ball
  };
  // One string checks names, number and order together, and an empty one means that nothing was
  // found.
  auto joined = [](const std::vector<Collider*>& cs) {
    std::string s;
    for (Collider* c : cs) s += (s.empty() ? "" : " ") + c->game_object().name();
    return s;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined(physics.overlap_box(c.centre, Vec3(c.size))), c.box_finds)
        << c.centre.x << " " << c.centre.y << " " << c.size;
    EXPECT_EQ(joined(physics.overlap_sphere(c.centre, c.size)), c.sphere_finds)
        << c.centre.x << " " << c.centre.y << " " << c.size;
  }
}

TEST_F(QueryTest, RaycastHitsTheNearestOnTheMask) {
  box("near", Vec3(0.f, 0.f, 5.f)).set_layer("Glass");
  box("far", Vec3(0.f, 0.f, 10.f));
  // The direction has length 2 on purpose: the distance must still come back in world units, 5 -
  // 0.5 = 4.5 to the front face, and not as a multiple of the direction.
  auto hit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 2.f), 100.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->game_object().name(), "near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);

  // With the nearer box masked out, the ray must go on through it to the far one.
  hit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 100.f, world.layers().mask({"Default"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->game_object().name(), "far");
  // The limit of 4 ends the ray before the near face at 4.5.
  EXPECT_FALSE(physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 4.f));
  EXPECT_FALSE(physics.raycast(Vec3(0.f), Vec3(0.f, 1.f, 0.f)));
}

TEST_F(QueryTest, WorldShapesFollowTheTransform) {
  GameObject& o = box("o", Vec3(1.f, 2.f, 3.f), Vec3(2.f, 4.f, 6.f));
  o.transform().set_local_scale(Vec3(2.f));
  auto* collider = o.get_component<BoxCollider>();
  collider->set_center(Vec3(0.f, 1.f, 0.f));
  OrientedBox b = collider->world_box();
  // The scale applies to the centre offset too: y = 2 + 2 * 1 = 4. The half-sizes are half of (2,
  // 4, 6) times 2, and the bounds follow as centre plus or minus these. No step has run yet, so
  // the shape is worked out from the transform.
  EXPECT_EQ(b.center, Vec3(1.f, 4.f, 3.f));
  EXPECT_EQ(b.half_extents, Vec3(2.f, 4.f, 6.f));
  Aabb a = collider->world_bounds();
  EXPECT_EQ(a.min, Vec3(-1.f, 0.f, -3.f));
  EXPECT_EQ(a.max, Vec3(3.f, 8.f, 9.f));
  steps(1);  // the simulation picks up the new scale
  // A tiny sphere just inside the far corner (3, 8, 9); without the scale the box would end at (2,
  // 5, 6) and be missed.
  EXPECT_EQ(physics.overlap_sphere(Vec3(2.9f, 7.9f, 8.9f), 0.05f).size(), 1u);
}

}  // namespace
}  // namespace skycar::testing

namespace skycar {
namespace {

// A wheel ray over a city-sized ground must read the true height.
TEST(RaycastOnLargeBoxes, HitDistanceIsExact) {
  World w;
  auto& physics = install_physics(w);
  GameObject& ground = w.create_object("ground");
  ground.transform().set_position({0, -0.5f, 0});
  ground.add_component<BoxCollider>().set_size({2000, 1, 2000});
  // The ground's top is at y = 0 and the ray starts at 1, so the distance is 1 wherever it lands;
  // the values of x try places near the middle of the box and far from it.
  for (float x : {0.f, 3.3f, 250.f}) {
    auto hit = physics.raycast({x, 1, 7.7f}, {0, -1, 0}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.f, 1e-3f) << x;
  }
}

}  // namespace
}  // namespace skycar
