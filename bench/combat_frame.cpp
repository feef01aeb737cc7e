// One frame of the "GamePlay" scene (level 3, its city and the player's ground car) with 10,
// 100 and 1,000 extra armed, patrolling enemies on the streets around the player: six robots in
// ten, two enemy cars and two enemy flying cars. Everything runs as in play: enemy brains and
// patrols, navigation, physics, the rounds in flight and their hits. The car is kept alive so
// that the level never ends. The engaged variant puts every enemy within sight and range of
// the player from the start, so each one searches for and shoots at it every frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "combat/damage_manager.hpp"
#include "combat/find_target_and_attack.hpp"
#include "combat/find_target_and_attack_car.hpp"
#include "content/assets.hpp"
#include "content/content.hpp"
#include "content/enemies.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/input/install_input.hpp"
#include "platform/nav/navigation.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/config.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_objects_container.hpp"
#include "state/level_session.hpp"

// Every allocation of the program is counted, with the bytes it holds, so that a frame's
// allocations and an enemy's heap are seen without a profiler.
namespace {
namespace heap {
std::atomic<long> allocations{0};
std::atomic<long> bytes{0};

void* take(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  allocations.fetch_add(1, std::memory_order_relaxed);
  bytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void* take_aligned(std::size_t size, std::align_val_t align) {
  void* p = std::aligned_alloc(
      static_cast<std::size_t>(align),
      (size + static_cast<std::size_t>(align) - 1) & ~(static_cast<std::size_t>(align) - 1));
  if (!p) throw std::bad_alloc();
  allocations.fetch_add(1, std::memory_order_relaxed);
  bytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void give(void* p) noexcept {
  if (!p) return;
  bytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace heap
}  // namespace

void* operator new(std::size_t size) {
  return heap::take(size);
}
void* operator new[](std::size_t size) {
  return heap::take(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return heap::take_aligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return heap::take_aligned(size, a);
}
void operator delete(void* p) noexcept {
  heap::give(p);
}
void operator delete[](void* p) noexcept {
  heap::give(p);
}
void operator delete(void* p, std::size_t) noexcept {
  heap::give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  heap::give(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  heap::give(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  heap::give(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  heap::give(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  heap::give(p);
}

namespace skycar {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRoads[] = {-175.f, -105.f, -35.f, 35.f, 105.f, 175.f};
constexpr float kReach = 200.f;  // streets run across the whole ground

// The services and systems the game host gives a headless game.
struct Game {
  MemorySettingsStore store;
  FixedNetworkStatus network;
  MemoryHttpClient http;
  Config config;
  content::Assets assets{SKYCAR_DEFAULT_ASSETS_DIR};
  World world{11};
  BasicApp app{world.log(), "com.example.skycar"};
  RecordingUrlOpener urls{world.log()};

  Game() {
    World& w = world;
    w.provide<SettingsStore>(store);
    w.provide<NetworkStatus>(network);
    w.provide<HttpClient>(http);
    w.provide<Config>(config);
    w.provide<content::Assets>(assets);
    w.provide<App>(app);
    w.provide<UrlOpener>(urls);
    input::install_input(w);
    install_physics(w);
    install_navigation(w);
    install_audio(w);
    register_content(w, config);
  }
};

// A point on the middle line of a street, within `radius` of `around` along it.
Vec3 street_point(Random& random, Vec3 around, float radius, float height) {
  float line = kRoads[random.range(0, 6)];
  bool along_x = random.range(0, 2) == 0;
  float centre = along_x ? around.x : around.z;
  float t = glm::clamp(centre + random.range(-radius, radius), -kReach, kReach);
  return along_x ? Vec3(t, height, line) : Vec3(line, height, t);
}

// Places within sight of the player, one per enemy so that none is born inside another or
// the car: a grid behind the player along the world's forward axis (brains look ahead of
// themselves along it), well inside shooting distance, clear of the car. It has room for 1,270.
std::vector<Vec3> engaged_points(Random& random, Vec3 player, int count) {
  constexpr float kSpacing = 1.4f, kClear = 8.f;
  std::vector<Vec3> cells;
  for (float x = -30.f; x <= 30.f; x += kSpacing)
    for (float z = -32.f; z <= 12.f; z += kSpacing)
      if (x * x + z * z >= kClear * kClear) cells.push_back(player + Vec3(x, 0.f, z));
  for (std::size_t i = cells.size(); i > 1; --i)
    std::swap(cells[i - 1], cells[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
  if (static_cast<int>(cells.size()) > count) cells.resize(static_cast<std::size_t>(count));
  return cells;
}

void spawn_enemies(World& world, int count, Vec3 player, bool engaged) {
  Random& random = world.random();
  const std::vector<Vec3> places =
      engaged ? engaged_points(random, player, count) : std::vector<Vec3>{};
  const content::EnemySounds sounds = content::EnemySounds::make();
  for (int i = 0; i < count; ++i) {
    int kind = i % 10;
    const char* type = kind < 6 ? "RoboEnemy" : kind < 8 ? "EnemyCar" : "FlyEnemy";
    float height = kind < 8 ? 0.f : random.range(engaged ? 12.f : 24.f, engaged ? 16.f : 32.f);
    if (engaged && static_cast<std::size_t>(i) >= places.size())
      throw std::logic_error("more engaged enemies than places for them");
    Vec3 at = engaged ? places[static_cast<std::size_t>(i)] + Vec3(0.f, height, 0.f)
                      : street_point(random, player, kReach, height);
    nlohmann::json record = {{"type", type}, {"hp", 150}, {"position", {at.x, at.y, at.z}}};
    world.instantiate(content::enemy_template(record, sounds), at);
  }
}

int engaged_count(World& world) {
  int engaged = 0;
  for (auto* b : world.find_all<FindTargetAndAttack>()) engaged += static_cast<bool>(b->target);
  for (auto* b : world.find_all<FindTargetAndAttackCar>()) engaged += static_cast<bool>(b->target);
  return engaged;
}

void CombatFrame(benchmark::State& state) {
  auto game = std::make_unique<Game>();
  World& world = game->world;
  game->store.set_int("level", 3);
  game->store.set_int("levelUnlock", 3);
  game->store.set_int("itemselected", 1);
  world.load_scene("GamePlay");
  world.step(kFrame);
  world.find_first<GamePlayController>()->HideObjectiveDialogue();
  GameObject& car = *GameObjectsContainer::Instance(world)->groundCarRunning;
  car.get_component<DamageManager>()->HP = 1 << 30;
  LevelSession::Instance(world)->PlayerHealth = 1 << 30;
  const bool engaged_start = state.range(1) != 0;
  const Vec3 start = car.transform().position();
  const long heap_before = heap::bytes.load();
  spawn_enemies(world, static_cast<int>(state.range(0)), car.transform().position(), engaged_start);
  const long heap_built = heap::bytes.load() - heap_before;
  // Patrols under way, rounds in the air; engaged enemies have found the player.
  for (int i = 0; i < (engaged_start ? 60 : 300); ++i) world.step(kFrame);
  const long heap_grown = heap::bytes.load() - heap_before;

  double engaged_sum = 0.0;
  int samples = 0, frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long allocations_before = heap::allocations.load(std::memory_order_relaxed);
    world.step(kFrame);
    allocations += heap::allocations.load(std::memory_order_relaxed) - allocations_before;
    if (++frame % 60 != 0) continue;
    state.PauseTiming();  // a look at who holds a target, once a second of play
    engaged_sum += engaged_count(world);
    ++samples;
    state.ResumeTiming();
  }

  int rounds = 0;
  for (auto& o : world.objects()) rounds += o->compare_tag("EnemyBullet");
  state.counters["engaged"] = samples ? engaged_sum / samples : engaged_count(world);
  state.counters["rounds"] = rounds;
  state.counters["car_moved"] = glm::distance(car.transform().position(), start);
  state.counters["agents"] = static_cast<double>(world.service<NavMeshSystem>().agent_count());
  state.counters["hits_taken"] =
      static_cast<double>((1 << 30) - LevelSession::Instance(world)->PlayerHealth);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // The heap the enemies take as built, and a second into the fight, with their rounds in
  // flight, their paths and their effects.
  if (const double enemies = static_cast<double>(state.range(0)); enemies > 0) {
    state.counters["kb_per_enemy"] = static_cast<double>(heap_built) / 1024.0 / enemies;
    state.counters["kb_per_enemy_in_play"] = static_cast<double>(heap_grown) / 1024.0 / enemies;
  }
}
// A fixed count of frames, so that every run measures the same ten seconds of play: the
// longer a run, the more robots have wandered into sight of the player and stay there.
// Arguments: extra enemies, engaged from the start (0 or 1).
BENCHMARK(CombatFrame)
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
