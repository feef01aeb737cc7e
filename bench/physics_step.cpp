// Cost of a physics step with 200 boxes at rest (asleep) and 200 kept awake, and of box queries
// on one layer among 1000 colliders.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace skycar {
namespace {

constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;

GameObject& make_box(World& w, Vec3 position, Vec3 size) {
  GameObject& o = w.create_object("box");
  o.transform().set_position(position);
  o.add_component<BoxCollider>().set_size(size);
  return o;
}

// 200 boxes resting on a ground in a 20 x 10 grid, given time to come to rest.
std::vector<Rigidbody*> boxes_on_ground(World& w) {
  make_box(w, Vec3(0.f, -0.5f, 0.f), Vec3(200.f, 1.f, 200.f));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    float x = static_cast<float>(i % 20) * 2.f - 20.f;
    float z = static_cast<float>(i / 20) * 2.f - 10.f;
    bodies.push_back(&make_box(w, Vec3(x, 0.5f, z), Vec3(1.f)).add_component<Rigidbody>());
  }
  for (int i = 0; i < 300; ++i) w.step(kStep);
  return bodies;
}

void StepSleepingBoxes(benchmark::State& state) {
  World world;
  PhysicsSystem& physics = install_physics(world);
  boxes_on_ground(world);
  for (auto _ : state) world.step(kStep);
  state.counters["awake"] = physics.awake_body_count();
}
BENCHMARK(StepSleepingBoxes)->Unit(benchmark::kMicrosecond);

void StepAwakeBoxes(benchmark::State& state) {
  World world;
  PhysicsSystem& physics = install_physics(world);
  std::vector<Rigidbody*> bodies = boxes_on_ground(world);
  for (auto _ : state) {
    for (Rigidbody* rb : bodies) rb->wake_up();
    world.step(kStep);
  }
  state.counters["awake"] = physics.awake_body_count();
}
BENCHMARK(StepAwakeBoxes)->Unit(benchmark::kMicrosecond);

// 1000 static colliders on a 40 x 25 grid 4 units apart, every tenth on the "Player" layer.
void OverlapBoxAmong1000(benchmark::State& state) {
  World world;
  PhysicsSystem& physics = install_physics(world);
  for (int i = 0; i < 1000; ++i) {
    float x = static_cast<float>(i % 40) * 4.f;
    float z = static_cast<float>(i / 40) * 4.f;
    GameObject& o = make_box(world, Vec3(x, 0.5f, z), Vec3(1.f));
    if (i % 10 == 0) o.set_layer("Player");
  }
  world.step(kStep);
  std::uint32_t mask = world.layers().mask({"Player"});
  std::size_t found = 0;
  int q = 0;
  for (auto _ : state) {
    Vec3 centre(static_cast<float>(q % 160), 0.f, static_cast<float>((q * 7) % 100));
    found +=
        physics.overlap_box(centre + Vec3(0.f, 0.f, 10.f), Vec3(10.f, 5.f, 20.f), kIdentity, mask)
            .size();
    ++q;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OverlapBoxAmong1000)->Unit(benchmark::kMicrosecond);

// A frame of 50 falling boxes over a ground of the argument's side in metres, filled with still
// scenery at one box per 14 m square (about 1000 on 440 m, 16,000 on 1760 m): still colliders
// should cost a frame nothing, so both sides take about as long.
void StepOverStillScenery(benchmark::State& state) {
  const float side = static_cast<float>(state.range(0));
  World world;
  install_physics(world);
  make_box(world, Vec3(0.f, -0.5f, 0.f), Vec3(side, 1.f, side));
  for (float x = -side / 2; x < side / 2; x += 14.f)
    for (float z = -side / 2; z < side / 2; z += 14.f) make_box(world, Vec3(x, 1.f, z), Vec3(2.f));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 50; ++i)
    bodies.push_back(&make_box(world,
                               Vec3(7.f + static_cast<float>(i % 10) * 1.5f, 20.f,
                                    7.f + static_cast<float>(i / 10) * 1.5f),
                               Vec3(1.f))
                          .add_component<Rigidbody>());
  world.step(1.0 / 60);
  for (auto _ : state) {
    for (Rigidbody* rb : bodies) rb->wake_up();
    world.step(1.0 / 60);
  }
}
BENCHMARK(StepOverStillScenery)->Arg(440)->Arg(1760)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
