#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "combat/damage_manager.hpp"
#include "platform/nav/nav_mesh_builder.hpp"
#include "platform/nav/nav_mesh_system.hpp"
#include "state/level_session.hpp"
#include "support/world_digest.hpp"

namespace skycar {
namespace {

// The scripted level whose play is pinned by a digest checked in below.
constexpr const char* kScriptedLevel =
    "set GameStateHandler.Level 7\n"
    "load GamePlay\n"
    "call GamePlayController.HideObjectiveDialogue\n";
// What the player does there, a second a step; the play is traced after each step.
constexpr const char* kScriptedSteps[] = {
    "press btnAccelerate 1",
    "press btnAccelerate 1",
    "press btnAccelerate,btnSteerRight 1",
    "press btnAccelerate,btnSteerRight 1",
    "press btnAccelerate 1",
    "input Fire1 down\nwait 1",
    "wait 1",
    "wait 1",
    "input Fire1 up\npress btnAccelerate,btnSteerLeft 1",
    "press btnAccelerate 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
    "wait 1",
};
// The digest of that play (see docs/architecture.md, "Determinism", for when and how to
// change it): a changed digest in a review is a change in how the game plays.
constexpr std::uint64_t kScriptedLevelDigest = 0x1e7f1ceb09f265a5;

struct Run {
  std::uint32_t seed = 7;
  int nav_threads = 0;  // 0: the machine's count, and the mesh may come from the data or cache
};

struct Outcome {
  int code = -1;
  std::string state;  // the world at the end
  std::string log;
  std::string motion;  // what moved, once a second (traced runs only)
  std::size_t nav_tiles = 0;
  bool nav_built = false;
};

// Sets an environment variable for the lifetime of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, int value) : name_(name) {
    if (value > 0) setenv(name_, std::to_string(value).c_str(), 1);
  }
  ~ScopedVariable() { unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// The player, the enemies and the level's score: every digit of their poses and their health.
// Nothing else of them, so that a new component or field changes no digest; how they move and
// fare does.
std::string describe_play(World& world) {
  std::string out;
  for (const auto& o : world.objects()) {
    if (!o->alive() || o->pending_destroy()) continue;
    if (!o->compare_tag("Player") && !o->compare_tag("RoboEnemy") && !o->compare_tag("FlyEnemy"))
      continue;
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    const DamageManager* damage = o->get_component<DamageManager>();
    out += fmt::format("{} {} ({} {} {}) ({} {} {} {}) hp={}\n", o->name(),
                       o->active_in_hierarchy() ? "on" : "off", p.x, p.y, p.z, q.w, q.x, q.y, q.z,
                       damage ? damage->HP : -1);
  }
  if (const LevelSession* session = LevelSession::Instance(world))
    out += fmt::format("health={} time={} to_kill={} win={} fail={}\n", session->PlayerHealth,
                       session->time, session->enemiesToKill, session->isLevelWin,
                       session->isLevelFail);
  return out;
}

// Runs `script`, then each of `traced_steps` with the play described after it.
Outcome play(const std::string& script, const Run& run,
             std::span<const char* const> traced_steps = {}) {
  ScopedVariable threads(nav::kBuildThreadsVariable, run.nav_threads);
  Options options;
  options.headless = true;
  options.seed = run.seed;
  GameHost host(options, GameHost::Front::Headless);
  auto log = std::make_shared<CapturingSink>();
  host.world().log().add_sink(log);
  auto* navigation = host.world().find_service<NavMeshSystem>();
  if (run.nav_threads > 0 && navigation) {
    // Built here, on the threads asked for: neither read from the game's data nor the cache.
    navigation->set_baked_folder({});
    navigation->set_cache_folder({});
  }
  host.start();
  std::ostringstream out;
  ScriptRunner runner(host, out);
  std::istringstream in(script);
  Outcome o;
  o.code = runner.run(in);
  for (std::size_t i = 0; o.code == 0 && i < traced_steps.size(); ++i) {
    std::istringstream step(traced_steps[i]);
    o.code = runner.run(step);
    o.motion += fmt::format("after {}: {}\n", i + 1, traced_steps[i]) + describe_play(host.world());
  }
  o.state = testing::describe_world(host.world());
  if (navigation) o.nav_tiles = navigation->mesh().tile_count();
  // Whether the navigation mesh was built or read from the cache depends on the machine's cache
  // folder, not on the play; the mesh itself is the same either way.
  for (const LogLine& line : log->lines()) {
    if (line.text.starts_with("Navigation mesh built")) o.nav_built = true;
    if (!line.text.starts_with("Navigation mesh ")) o.log += line.text + "\n";
  }
  o.log += out.str();
  return o;
}

// The first line where two texts part, for a readable failure.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  while (true) {
    bool more_a = static_cast<bool>(std::getline(sa, la));
    bool more_b = static_cast<bool>(std::getline(sb, lb));
    if (!more_a && !more_b) return "none";
    if (la != lb || more_a != more_b) return la + "\n  vs\n" + lb;
  }
}

void expect_same(const Outcome& first, const Outcome& second) {
  ASSERT_EQ(first.code, 0) << first.log;
  EXPECT_EQ(testing::digest(first.state), testing::digest(second.state))
      << first_difference(first.state, second.state);
  EXPECT_EQ(testing::digest(first.log), testing::digest(second.log))
      << first_difference(first.log, second.log);
}

void expect_same_twice(const std::string& script) {
  expect_same(play(script, {}), play(script, {}));
}

TEST(Determinism, TheDemoPlaysTheSameTwice) {
  std::ifstream file("demo/demo.txt");
  ASSERT_TRUE(file) << "run from the project folder";
  std::stringstream script;
  script << file.rdbuf();
  expect_same_twice(script.str());
}

TEST(Determinism, ALevelWithFlyingAndWalkingEnemiesPlaysTheSameForHalfAMinute) {
  expect_same_twice(std::string(kScriptedLevel) + "wait 30\n");
}

// The navigation mesh is built in tiles on several threads: how many must not change a thing.
TEST(Determinism, ALevelPlaysTheSameWithItsNavigationBuiltOnOneThreadOrOnEight) {
  const std::string script = std::string(kScriptedLevel) + "wait 30\n";
  Outcome one = play(script, {.nav_threads = 1});
  Outcome eight = play(script, {.nav_threads = 8});
  ASSERT_TRUE(one.nav_built && eight.nav_built) << one.log;
  ASSERT_GE(eight.nav_tiles, 8u) << "too small a mesh to keep eight threads busy";
  expect_same(one, eight);
}

// Pinned across builds, machines and commits, not only within one process.
TEST(Determinism, TheScriptedLevelPlaysAsItsCheckedInDigestSays) {
  Outcome o = play(kScriptedLevel, {.nav_threads = 1}, kScriptedSteps);
  ASSERT_EQ(o.code, 0) << o.log;
  const std::uint64_t digest = testing::digest(o.motion);
  EXPECT_EQ(digest, kScriptedLevelDigest) << fmt::format(
      "The scripted level plays differently. If that is intended, set "
      "kScriptedLevelDigest to 0x{:016x}. What moved:\n{}",
      digest, o.motion);
}

}  // namespace
}  // namespace skycar
