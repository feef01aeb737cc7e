// A crowd of N bodies, each looking for the player with a box overlap query and moving, once
// a frame, on an arena of a fixed size: the query's layer holds one collider, so its cost
// should follow what it can hit, not how crowded the arena is. Modes: 0 moves the kinematic
// body (move_position), 1 sets the object's position directly, 2 moves without querying. A
// frame is one physics step (0.02 s), and `hits` says how many walkers found the player a frame.
//
// `OverlapCrowdShaped/n:N/mode:M/box_cm:B/arena_m:A/radius_cm:R/speed_cm_s:V` is the same crowd
// with its query box (half-size B cm), arena (A m a side) and walk (circles of R cm at V cm/s)
// given; it is registered with today's shape. To set our figures beside another engine's, give
// that engine's numbers in SKYCAR_CROWD_SHAPE as "B,A,R,V", e.g.
//   SKYCAR_CROWD_SHAPE=50,200,500,200 bench_overlap_crowd --benchmark_filter=Shaped
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace skycar {
namespace {

constexpr double kFrame = 0.02;  // the fixed step: one physics step a frame
constexpr int kPlaces = 10007;
enum Mode { kMove, kDirectSet, kMoveOnly };

// Sizes in centimetres and metres, as benchmark arguments are whole numbers.
struct Shape {
  std::int64_t box_cm = 200;     // half-size of the query box
  std::int64_t arena_m = 100;    // along each side
  std::int64_t radius_cm = 300;  // of the circle each walker walks
  std::int64_t speed_cm_s = 300;
};

struct Walker : Behaviour<Walker> {
  static constexpr std::string_view kClassName = "Walker";
  PhysicsSystem* physics = nullptr;
  Rigidbody* body = nullptr;
  std::uint32_t player_mask = 0;
  int mode = kMove;
  Vec3 home{0.f};
  float phase = 0.f;
  float radius = 3.f;
  float turn = 1.f;  // radians a second
  Vec3 box{2.f};
  std::size_t seen = 0;

  // Walks a circle around its home.
  void update() override {
    phase += static_cast<float>(kFrame) * turn;
    const Vec3 centre = home + Vec3(std::cos(phase), 0.f, std::sin(phase)) * radius;
    if (mode != kMoveOnly) seen += physics->overlap_box(centre, box, kIdentity, player_mask).size();
    if (mode == kDirectSet) {
      transform().set_position(centre);
    } else {
      body->move_position(centre);
    }
  }
};

void run_crowd(benchmark::State& state, const Shape& shape) {
  const int count = static_cast<int>(state.range(0));
  const auto arena = static_cast<float>(shape.arena_m);
  const float radius = static_cast<float>(shape.radius_cm) / 100.f;
  World world;
  PhysicsSystem& physics = install_physics(world);
  GameObject& player = world.create_object("Player");
  player.set_layer("Player");
  player.transform().set_position({arena / 2, 0.5f, arena / 2});
  player.add_component<BoxCollider>();
  const std::uint32_t mask = world.layers().mask({"Player"});
  for (int i = 0; i < count; ++i) {
    GameObject& o = world.create_object("Walker");
    o.set_layer("Enemy");
    // Scattered over a prime number of places, so that no two of 10,000 walkers share one.
    const float x = static_cast<float>((i * 7919) % kPlaces) * arena / kPlaces;
    const float z = static_cast<float>((i * 104729) % kPlaces) * arena / kPlaces;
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
    walker.radius = radius;
    walker.turn = radius > 0.f ? static_cast<float>(shape.speed_cm_s) / 100.f / radius : 0.f;
    walker.box = Vec3(static_cast<float>(shape.box_cm) / 100.f);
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

void OverlapCrowd(benchmark::State& state) {
  run_crowd(state, Shape{});
}
BENCHMARK(OverlapCrowd)
    ->ArgsProduct({{100, 1000, 10000}, {kMove, kDirectSet, kMoveOnly}})
    ->Unit(benchmark::kMicrosecond);

void OverlapCrowdShaped(benchmark::State& state) {
  run_crowd(state, Shape{state.range(2), state.range(3), state.range(4), state.range(5)});
}

// Today's shape, and the one SKYCAR_CROWD_SHAPE names if it is set.
void crowd_shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"n", "mode", "box_cm", "arena_m", "radius_cm", "speed_cm_s"});
  std::vector<Shape> shapes{Shape{}};
  Shape asked;
  if (const char* env = std::getenv("SKYCAR_CROWD_SHAPE");
      env && std::sscanf(env, "%" SCNd64 ",%" SCNd64 ",%" SCNd64 ",%" SCNd64, &asked.box_cm,
                         &asked.arena_m, &asked.radius_cm, &asked.speed_cm_s) == 4)
    shapes.push_back(asked);
  for (const Shape& s : shapes)
    for (std::int64_t n : {1000, 10000})
      b->Args({n, kMove, s.box_cm, s.arena_m, s.radius_cm, s.speed_cm_s});
}
BENCHMARK(OverlapCrowdShaped)->Apply(crowd_shapes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
