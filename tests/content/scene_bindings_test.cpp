#include <fstream>
#include <iterator>
#include <string>

#include "gameplay_scene_fixture.hpp"

namespace skycar::testing {
namespace {

// Buttons bound by class and operation name are checked when a scene is built: the game's own
// scenes build with no error line at all, so a misspelt binding fails here, not on a click.
TEST_F(GameplaySceneTest, EveryScenePlayersMeetBuildsWithoutAnErrorLine) {
  // A missing ad-id server is an error line too: the fixture's splash asked before the ids were
  // served as the sample content folder serves them, so the splash is built again.
  std::ifstream ids(assets.root().parent_path() / "content" / "ad-ids.json");
  ASSERT_TRUE(ids);
  http.serve(config.text("ad_id_server.url", ""), 200,
             std::string(std::istreambuf_iterator<char>(ids), {}));
  step();
  log->clear();
  ASSERT_TRUE(load("SplashScene"));
  visit_every_scene([&](const std::string& scene) {
    for (const LogLine& line : log->lines())
      if (line.level == LogLevel::Error) ADD_FAILURE() << scene << ": " << line.text;
    log->clear();
  });
}

}  // namespace
}  // namespace skycar::testing
