#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "support/world_digest.hpp"

namespace skycar {
namespace {

struct Outcome {
  int code = -1;
  std::string state;  // the world at the end
  std::string log;
};

Outcome play(const std::string& script, std::uint32_t seed) {
  Options options;
  options.headless = true;
  options.seed = seed;
  GameHost host(options, GameHost::Front::Headless);
  auto log = std::make_shared<CapturingSink>();
  host.world().log().add_sink(log);
  host.start();
  std::ostringstream out;
  ScriptRunner runner(host, out);
  std::istringstream in(script);
  Outcome o;
  o.code = runner.run(in);
  o.state = testing::describe_world(host.world());
  // Whether the navigation mesh was built or read from the cache depends on the machine's cache
  // folder, not on the play; the mesh itself is the same either way.
  for (const LogLine& line : log->lines())
    if (!line.text.starts_with("Navigation mesh ")) o.log += line.text + "\n";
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

void expect_same_twice(const std::string& script) {
  Outcome first = play(script, 7);
  Outcome second = play(script, 7);
  ASSERT_EQ(first.code, 0) << first.log;
  EXPECT_EQ(testing::digest(first.state), testing::digest(second.state))
      << first_difference(first.state, second.state);
  EXPECT_EQ(testing::digest(first.log), testing::digest(second.log))
      << first_difference(first.log, second.log);
}

TEST(Determinism, TheDemoPlaysTheSameTwice) {
  std::ifstream file("demo/demo.txt");
  ASSERT_TRUE(file) << "run from the project folder";
  std::stringstream script;
  script << file.rdbuf();
  expect_same_twice(script.str());
}

TEST(Determinism, ALevelWithFlyingAndWalkingEnemiesPlaysTheSameForHalfAMinute) {
  expect_same_twice(
      "set GameStateHandler.Level 7\n"
      "load GamePlay\n"
      "call GamePlayController.HideObjectiveDialogue\n"
      "wait 30\n");
}

}  // namespace
}  // namespace skycar
