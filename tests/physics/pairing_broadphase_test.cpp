/*
 * Checks which boxes PairingBroadphase pairs, how often it asks the overlap filter along the way,
 * and what its box and ray queries visit. The tests build unit boxes from collision flags and
 * layer bits, move them, step without a dispatcher and then read the pair cache. The filter's
 * counter shows work the pair count hides, since a pair could be looked at and still not kept.
 * Moves are followed by a step before the counts are compared.
 */
#include "platform/physics/pairing_broadphase.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace skycar::physics {
namespace {

// Counts what the broad phase asks of the pair filter: its work on pairs it then finds.
struct CountingFilter : btOverlapFilterCallback {
  // Mutable because the Bullet callback that raises it is const.
  mutable int asked = 0;
  bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override {
    ++asked;
    // Accepting everything means a missing pair was kept out before or apart from this filter.
    return true;
  }
};

// Unit boxes of collision objects with the given flags, stepped without a dispatcher.
struct Proxies {
  PairingBroadphase broadphase{0.5f};
  CountingFilter filter;
  // A deque, because emplace_back leaves the addresses of earlier elements unchanged and the
  // proxies are created with pointers to these objects.
  std::deque<btCollisionObject> objects;

  // The pair cache is handed the address of a member, so a Proxies must stay where it was built.
  Proxies() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }

  // `layers`: the proxy's group, the bits of its layers.
  btBroadphaseProxy* add(int flags, btVector3 at, int layers = 1) {
    btCollisionObject& o = objects.emplace_back();
    // Flags go in before createProxy, whose arguments carry the object's class only through the
    // object pointer.
    o.setCollisionFlags(flags);
    // The box reaches 0.5 to each side: at x = 3 it spans 2.5 to 3.5. The mask of -1 accepts all
    // groups, so any separation by layer has to come from the layer matrix.
    btBroadphaseProxy* p =
        broadphase.createProxy(at - btVector3(0.5f, 0.5f, 0.5f), at + btVector3(0.5f, 0.5f, 0.5f),
                               0, &o, layers, -1, nullptr);
    o.setBroadphaseHandle(p);
    return p;
  }
  void move(btBroadphaseProxy* p, btVector3 to) {
    broadphase.setAabb(p, to - btVector3(0.5f, 0.5f, 0.5f), to + btVector3(0.5f, 0.5f, 0.5f),
                       nullptr);
  }
  int pairs() { return broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }
  void step() { broadphase.calculateOverlappingPairs(nullptr); }
};

class PairingBroadphaseTest : public ::testing::Test, protected Proxies {};

constexpr int kStatic = btCollisionObject::CF_STATIC_OBJECT;
constexpr int kKinematic = btCollisionObject::CF_KINEMATIC_OBJECT;
constexpr int kDynamic = 0;
// A trigger carries the static bit too, so that bit alone cannot tell it from a plain static. The
// table below depends on the difference: trigger with static pairs, static with kinematic does
// not.
constexpr int kTrigger =
    btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;

TEST_F(PairingBroadphaseTest, OnlyClassesThatCanMeetArePaired) {
  struct Case {
    const char* name;
    int a, b;
    bool paired;
  };
  const Case cases[] = {
      {"static, kinematic", kStatic, kKinematic, false},
      {"kinematic, kinematic", kKinematic, kKinematic, false},
      {"trigger, trigger", kTrigger, kTrigger, false},
      {"static, dynamic", kStatic, kDynamic, true},
      {"kinematic, dynamic", kKinematic, kDynamic, true},
      {"dynamic, dynamic", kDynamic, kDynamic, true},
      {"trigger, kinematic", kTrigger, kKinematic, true},
      {"trigger, static", kTrigger, kStatic, true},  // a trigger riding on a body
      {"trigger, dynamic", kTrigger, kDynamic, true},
  };
  for (const Case& c : cases) {
    // A fresh broad phase for each case, so no box of an earlier case adds to the count. The two
    // boxes overlap by half a unit along x.
    Proxies two;
    two.add(c.a, btVector3(0, 0, 0));
    two.add(c.b, btVector3(0.5f, 0, 0));
    two.step();
    EXPECT_EQ(two.pairs(), c.paired ? 1 : 0) << c.name;
  }
}

TEST_F(PairingBroadphaseTest, AMovingCrowdOfSolidsNeverLooksAtItself) {
  std::vector<btBroadphaseProxy*> crowd;
  // Spaced 0.1 apart, each unit box overlaps many neighbours, so a search of solids against solids
  // would reach the filter.
  for (int i = 0; i < 50; ++i) crowd.push_back(add(kKinematic, btVector3(0.1f * i, 0, 0)));
  step();
  for (int frame = 1; frame <= 10; ++frame) {
    for (int i = 0; i < 50; ++i) move(crowd[i], btVector3(0.1f * i + frame, 0, 0));
    step();
  }
  EXPECT_EQ(filter.asked, 0);
  EXPECT_EQ(pairs(), 0);
}

TEST_F(PairingBroadphaseTest, PairsComeAndGoAsABodyMovesThroughSolids) {
  btBroadphaseProxy* wall = add(kStatic, btVector3(0, 0, 0));
  btBroadphaseProxy* robot = add(kKinematic, btVector3(10, 0, 0));
  btBroadphaseProxy* car = add(kDynamic, btVector3(-5, 0, 0));
  step();
  EXPECT_EQ(pairs(), 0);
  move(car, btVector3(0.5f, 0, 0));
  step();
  EXPECT_EQ(pairs(), 1);
  // The robot now spans 0.7 to 1.7 and the car 0 to 1. The car does not move in this step, so the
  // new pair must come from the robot's movement.
  move(robot, btVector3(1.2f, 0, 0));  // the robot walks into the resting car
  step();
  EXPECT_EQ(pairs(), 2);
  move(car, btVector3(-5, 0, 0));
  step();
  EXPECT_EQ(pairs(), 0);
  broadphase.destroyProxy(robot, nullptr);
  broadphase.destroyProxy(wall, nullptr);
  // The car returns to where the wall stood; a leftover entry of a destroyed proxy would show up
  // as a pair.
  move(car, btVector3(0, 0, 0));
  step();
  EXPECT_EQ(pairs(), 0);
}

TEST_F(PairingBroadphaseTest, BoxAndRayQueriesSeeEveryClass) {
  add(kStatic, btVector3(0, 0, 0));
  add(kDynamic, btVector3(3, 0, 0));
  add(kTrigger, btVector3(6, 0, 0));
  struct Count : btBroadphaseAabbCallback {
    int seen = 0;
    bool process(const btBroadphaseProxy*) override { return ++seen, true; }
  } box;
  broadphase.aabbTest(btVector3(-1, -1, -1), btVector3(7, 1, 1), box);
  EXPECT_EQ(box.seen, 3);
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  // Inequalities, since the reported bounds may be larger than the boxes, which span -0.5 to 6.5.
  EXPECT_LE(lo.x(), -0.5f);
  EXPECT_GE(hi.x(), 6.5f);
}

// Layer 0 is scenery, 1 rounds, 2 robots: rounds miss each other and the robots that fire them.
std::array<std::uint32_t, 32> rounds_matrix() {
  std::array<std::uint32_t, 32> m;
  m.fill(~0u);
  // Row 1 loses bits 1 and 2 and row 2 loses bit 1, so both rows agree that rounds and robots stay
  // apart.
  m[1] &= ~0b110u;
  m[2] &= ~0b010u;
  return m;
}

TEST_F(PairingBroadphaseTest, LayersKeptApartByTheMatrixAreNeverLookedAt) {
  broadphase.set_layer_matrix(rounds_matrix());
  add(kStatic, btVector3(0, 0, 0));
  std::vector<btBroadphaseProxy*> rounds, robots;
  for (int i = 0; i < 20; ++i) rounds.push_back(add(kDynamic, btVector3(0.05f * i, 0, 0), 0b010));
  for (int i = 0; i < 20; ++i) robots.push_back(add(kKinematic, btVector3(0.05f * i, 0, 0), 0b100));
  step();
  EXPECT_EQ(pairs(), 20);           // each round with the scenery, nothing else
  EXPECT_EQ(filter.asked, 2 * 20);  // a pair is found from both of its sides
  for (int frame = 1; frame <= 5; ++frame) {
    for (int i = 0; i < 20; ++i) {
      // The farthest round ends at x = 1.0, where its edge meets the scenery's at 0.5, so the
      // count of 20 has to hold up to bare touching.
      move(rounds[i], btVector3(0.05f * i + 0.01f * frame, 0, 0));
      move(robots[i], btVector3(0.05f * i - 0.01f * frame, 0, 0));
    }
    step();
  }
  EXPECT_EQ(pairs(), 20);
  // One step before the loop and five in it make 6, each with at most 40 questions.
  EXPECT_LE(filter.asked, 6 * 2 * 20);  // only ever about those pairs
  // A robot of a layer rounds do hit is still paired with all of them.
  add(kKinematic, btVector3(0.5f, 0, 0), 0b001);
  step();
  // The new box spans 0 to 1 and overlaps all 20 rounds. It also overlaps the scenery and the
  // other robots, but solids add no pairs among themselves.
  EXPECT_EQ(pairs(), 20 + 20);
}

TEST_F(PairingBroadphaseTest, RaysLookOnlyAtTheTreesOfTheirLayers) {
  add(kStatic, btVector3(0, 0, 0), 0b001);
  add(kDynamic, btVector3(3, 0, 0), 0b010);
  add(kTrigger, btVector3(6, 0, 0), 0b100);
  add(kKinematic, btVector3(9, 0, 0), 0b011);  // on two layers
  struct Count : btBroadphaseRayCallback {
    int seen = 0;
    bool process(const btBroadphaseProxy*) override { return ++seen, true; }
  };
  const btVector3 from(-2, 0, 0), to(12, 0, 0);
  auto seen = [&](std::uint32_t layers) {
    Count ray;
    ray.m_rayDirectionInverse = btVector3(1.f / 14.f, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    ray.m_signs[0] = ray.m_signs[1] = ray.m_signs[2] = 0;
    ray.m_lambda_max = 14.f;
    // The layers are state of the broad phase, not an argument of rayTest, so they must be set
    // before the cast.
    broadphase.set_ray_layers(layers);
    broadphase.rayTest(from, to, ray, btVector3(0, 0, 0), btVector3(0, 0, 0));
    return ray.seen;
  };
  // The box on two layers counts once here, although both of its bits are asked for.
  EXPECT_EQ(seen(~0u), 4);
  EXPECT_EQ(seen(0b001), 2);
  // Bits 1 and 2 find the dynamic box, the trigger and, through its bit 1, the kinematic box.
  EXPECT_EQ(seen(0b110), 3);
  EXPECT_EQ(seen(0), 0);
  broadphase.set_layer_matrix(rounds_matrix());
  EXPECT_EQ(broadphase.reach_of(0b010), ~0u & ~0b110u);
  // Reach is the union of the rows: layer 0 meets everything, so adding it restores the bits that
  // row 1 lacks.
  EXPECT_EQ(broadphase.reach_of(0b011), ~0u);
}

}  // namespace
}  // namespace skycar::physics
