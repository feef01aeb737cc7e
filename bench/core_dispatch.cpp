// One frame's dispatch of update over 10,000 components, against a plain loop of 10,000
// virtual calls doing the same work. The plain loop mixes two derived types and hides the
// pointers from the optimiser, so every call goes through the virtual table.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

constexpr int kCount = 10000;

struct Spinner : Behaviour<Spinner> {
  static constexpr std::string_view kClassName = "Spinner";
  float angle = 0.f;
  void update() override { angle += 0.5f; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
struct PlainSpinner : PlainBase {
  float angle = 0.f;
  void update() override { angle += 0.5f; }
};
struct PlainCounter : PlainBase {
  int ticks = 0;
  void update() override { ++ticks; }
};

std::unique_ptr<PlainBase> make_plain(int i) {
  if (i % 2 == 0) return std::make_unique<PlainSpinner>();
  return std::make_unique<PlainCounter>();
}

void EngineUpdateDispatch(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) world.create_object("o").add_component<Spinner>();
  world.step(1.0 / 60);  // run start once
  for (auto _ : state) {
    world.step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(EngineUpdateDispatch)->Unit(benchmark::kMicrosecond);

void PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kCount; ++i) items.push_back(make_plain(i));
  for (auto _ : state) {
    for (auto& p : items) {
      PlainBase* target = p.get();
      benchmark::DoNotOptimize(target);  // the type behind it is unknown to the compiler
      target->update();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
