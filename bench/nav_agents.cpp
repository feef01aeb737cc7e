// Navigation on a city of 8 x 8 blocks with streets between them: one frame of agent movement
// for 10, 100 and 1,000 agents walking between random street points, and the mesh build
// itself (the cost of loading such a scene).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.hpp"
#include "platform/nav/nav_mesh_builder.hpp"
#include "platform/nav/navigation.hpp"

namespace skycar {
namespace {

constexpr int kBlocks = 8;
constexpr float kPitch = 24.f;  // block plus street
constexpr float kBlock = 16.f;
constexpr float kHalfCity = kBlocks * kPitch * 0.5f;

NavGeometry city() {
  NavGeometry g;
  g.add_ground(Vec3(0.f), kHalfCity * 2.f, kHalfCity * 2.f);
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j) {
      const float x = -kHalfCity + kPitch * (static_cast<float>(i) + 0.5f);
      const float z = -kHalfCity + kPitch * (static_cast<float>(j) + 0.5f);
      const float height = 6.f + static_cast<float>((i * 7 + j * 3) % 5) * 4.f;
      g.add_box({x, height * 0.5f, z}, {kBlock * 0.5f, height * 0.5f, kBlock * 0.5f});
    }
  return g;
}

// A point on the middle line of a random street.
Vec3 street_point(Random& random) {
  const float line = -kHalfCity + kPitch * static_cast<float>(random.range(0, kBlocks + 1));
  const float along = random.range(-kHalfCity + 2.f, kHalfCity - 2.f);
  return random.range(0, 2) == 0 ? Vec3(line, 0.f, along) : Vec3(along, 0.f, line);
}

void NavAgentsFrame(benchmark::State& state) {
  World world(7);
  NavMeshSystem& nav = install_navigation(world);
  nav.build(city());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = world.create_object("Robot");
    o.transform().set_position(street_point(world.random()));
    agents.push_back(&o.add_component<NavMeshAgent>());
    agents.back()->set_destination(street_point(world.random()));
  }
  world.step(1.0 / 60);
  for (auto _ : state) {
    for (auto* a : agents)  // patrol on: a new street point for every agent at rest
      if (a->velocity() == Vec3(0.f)) a->set_destination(street_point(world.random()));
    world.step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["agents"] = static_cast<double>(nav.agent_count());
}
BENCHMARK(NavAgentsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void NavMeshBuildCity(benchmark::State& state) {
  const NavGeometry geometry = city();
  int polygons = 0, tiles = 0;
  for (auto _ : state) {
    NavMesh mesh;
    mesh.build(geometry);
    polygons = mesh.polygon_count();
    tiles = mesh.tile_count();
  }
  state.counters["polygons"] = polygons;
  state.counters["threads"] = nav::build_thread_count(tiles);
}
// Wall time: the builder runs its tiles on several threads.
BENCHMARK(NavMeshBuildCity)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skycar
