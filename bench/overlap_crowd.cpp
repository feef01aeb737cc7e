// A crowd of N bodies, each looking for the player with a box overlap query and moving, once
// a frame, on an arena of a fixed size: the query's layer holds one collider, so its cost
// should follow what it can hit, not how crowded the arena is. Modes: 0 moves the kinematic
// body (move_position), 1 sets the object's position directly, 2 moves without querying. A
// frame is one physics step (0.02 s), and `hits` says how many walkers found the player a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace skycar {
namespace {

constexpr double kFrame = 0.02;  // the fixed step: one physics step a frame
constexpr float kArena = 100.f;  // metres along each side
constexpr int kPlaces = 10007;
enum Mode { kMove, kDirectSet, kMoveOnly };

struct Walker : Behaviour<Walker> {
  static constexpr std::string_view kClassName = "Walker";
  PhysicsSystem* physics = nullptr;
  Rigidbody* body = nullptr;
  std::uint32_t player_mask = 0;
  int mode = kMove;
  Vec3 home{0.f};
  float phase = 0.f;
  std::size_t seen = 0;

  // Walks a circle of 3 m around its home at about 3 m/s.
  void update() override {
    phase += static_cast<float>(kFrame);
    const Vec3 centre = home + Vec3(std::cos(phase), 0.f, std::sin(phase)) * 3.f;
    if (mode != kMoveOnly)
      seen += physics->overlap_box(centre, Vec3(2.f), kIdentity, player_mask).size();
    if (mode == kDirectSet) {
      transform().set_position(centre);
    } else {
      body->move_position(centre);
    }
  }
};

void OverlapCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  PhysicsSystem& physics = install_physics(world);
  GameObject& player = world.create_object("Player");
  player.set_layer("Player");
  player.transform().set_position({kArena / 2, 0.5f, kArena / 2});
  player.add_component<BoxCollider>();
  const std::uint32_t mask = world.layers().mask({"Player"});
  for (int i = 0; i < count; ++i) {
    GameObject& o = world.create_object("Walker");
    o.set_layer("Enemy");
    // Scattered over a prime number of places, so that no two of 10,000 walkers share one.
    const float x = static_cast<float>((i * 7919) % kPlaces) * kArena / kPlaces;
    const float z = static_cast<float>((i * 104729) % kPlaces) * kArena / kPlaces;
    o.transform().set_position({x, 0.5f, z});
    o.add_component<BoxCollider>();
    auto& body = o.add_component<Rigidbody>();
    body.set_is_kinematic(true);
    auto& walker = o.add_component<Walker>();
    walker.physics = &physics;
    walker.body = &body;
    walker.player_mask = mask;
    walker.mode = static_cast<int>(state.range(1));
    walker.home = o.transform().position();
    walker.phase = static_cast<float>(i) * 0.37f;
  }
  world.step(kFrame);
  std::vector<Walker*> walkers = world.find_all<Walker>();
  for (Walker* w : walkers) w->seen = 0;
  for (auto _ : state) world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  std::size_t seen = 0;
  for (const Walker* w : walkers) seen += w->seen;
  state.counters["hits"] = static_cast<double>(seen) / static_cast<double>(state.iterations());
}
BENCHMARK(OverlapCrowd)
    ->ArgsProduct({{100, 1000, 10000}, {kMove, kDirectSet, kMoveOnly}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
