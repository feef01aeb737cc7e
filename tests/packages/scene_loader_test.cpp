/*
 * Checks the loading screen that covers a change of scene: when it appears, how long it stays, and
 * what happens when requests fail, overlap or follow one another. The fixture registers small
 * scenes whose root objects carry a witness component, opens the first and then counts frames. A
 * request shows the screen at once, the scene switches when the minimum wait is over, and the
 * screen goes one frame later, after the new scene's components have run.
 */
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace skycar::test {
namespace {

// Notes whether the loading screen was up when its scene's components first ran.
struct ScreenWitness : Behaviour<ScreenWitness> {
  static constexpr std::string_view kClassName = "ScreenWitness";
  bool screen_at_start = false;
  int updates = 0;
  // Records the screen's presence at this moment, because it is gone again by the time a test can
  // look.
  void start() override { screen_at_start = screen_up(world()); }
  void update() override { ++updates; }
  static bool screen_up(World& w) {
    GameObject* s = w.find_object(SceneLoader::kScreenName, false);
    return s != nullptr;
  }
};

// Asks for the next scene as soon as its object is active, as a splash scene does.
struct ChainLoader : Behaviour<ChainLoader> {
  static constexpr std::string_view kClassName = "ChainLoader";
  std::string next;
  // The scene function sets next only after add_component has returned, so this relies on being
  // called later than that.
  void on_enable() override { SceneLoader::LoadScene(world(), next); }
};

class SceneLoaderTest : public testing::WorldFixture, public ::testing::Test {
 protected:
  // The loader is installed before the constructor body opens the first scene.
  SceneLoader& loader = install_scene_loader(world());

  SceneLoaderTest() {
    for (const char* name : {"Start", "Next", "Other"}) {
      // The name is captured by value because the function runs later, when the loop variable is
      // gone; the literal it points to lives on.
      scene(name, [name](World& w) {
        w.create_object(std::string(name) + "Root").add_component<ScreenWitness>();
      });
    }
    scene("Splash", [](World& w) {
      w.create_object("SplashRoot").add_component<ChainLoader>().next = "Next";
    });
    load("Start");
  }

  void set_min_seconds(double s) {
    config.merge(nlohmann::json{{"scene_loader", {{"min_seconds", s}}}});
  }
  GameObject* screen() { return world().find_object(SceneLoader::kScreenName, false); }
  // Only for use while the screen is up, as the lookups are followed without a null check.
  float progress() {
    return screen()->find_descendant("LoadingProgress")->get_component<ui::Image>()->fill_amount();
  }
  // Null when the scene's root isn't in the world, which is how a test sees that a scene has been
  // left.
  ScreenWitness* witness(const std::string& scene) {
    GameObject* o = world().find_object(scene + "Root");
    return o ? o->get_component<ScreenWitness>() : nullptr;
  }
};

TEST_F(SceneLoaderTest, ShowsTheScreenSwitchesAfterTheMinimumAndRemovesItAfterTheFirstFrame) {
  ASSERT_TRUE(loader.load(world(), "Next"));
  ASSERT_NE(screen(), nullptr);
  EXPECT_TRUE(screen()->persistent());
  auto* text = screen()->find_descendant("LoadingText")->get_component<ui::Text>();
  EXPECT_EQ(text->text(), "Loading...");
  EXPECT_FLOAT_EQ(progress(), 0.f);

  // 30 of the 60 frames in the default wait, so the bar is half full.
  step(30);
  EXPECT_EQ(world().active_scene(), "Start");
  EXPECT_NEAR(progress(), 0.5f, 0.02f);
  step(29);
  EXPECT_EQ(world().active_scene(), "Start");
  step(1);  // one second at 60 frames a second
  EXPECT_EQ(world().active_scene(), "Next");
  // The screen outlives the switch by one frame, so the new scene is never seen before its
  // components have started.
  EXPECT_NE(screen(), nullptr);
  EXPECT_FLOAT_EQ(progress(), 1.f);

  step(1);
  EXPECT_TRUE(witness("Next")->screen_at_start);
  EXPECT_EQ(witness("Next")->updates, 1);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(loader.loading());
  EXPECT_EQ(world().find_object(SceneLoader::kScreenName, true), nullptr);
  EXPECT_EQ(witness("Start"), nullptr);
}

struct WaitCase {
  const char* name;
  float time_scale;
  std::optional<double> min_seconds;  // configured value, if any
  int frames;                         // frames after which the scene has switched
};

class SceneLoaderWait : public SceneLoaderTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SceneLoaderWait, CountsRealTimeWhateverTheTimeScale) {
  const WaitCase& c = GetParam();
  // Configured before the request that is to use it.
  if (c.min_seconds) set_min_seconds(*c.min_seconds);
  world().time().set_time_scale(c.time_scale);
  loader.load(world(), "Next");
  // With a single frame there is no earlier frame in which the old scene could be checked.
  if (c.frames > 1) {
    step(c.frames - 1);
    EXPECT_EQ(world().active_scene(), "Start");
  }
  step(1);
  EXPECT_EQ(world().active_scene(), "Next");
  step(1);
  EXPECT_EQ(screen(), nullptr);
}

// Frames are seconds times 60, so 0.5 s takes 30. A wait of zero or less still needs one frame to
// switch. The time scales, even 0, must leave the count at 60.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderWait,
                         ::testing::Values(WaitCase{"default", 1.f, std::nullopt, 60},
                                           WaitCase{"paused", 0.f, std::nullopt, 60},
                                           WaitCase{"game_pause", 0.0001f, std::nullopt, 60},
                                           WaitCase{"configured", 1.f, 0.5, 30},
                                           WaitCase{"no_wait", 1.f, 0.0, 1},
                                           WaitCase{"negative_is_no_wait", 1.f, -2.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, UnknownSceneIsLoggedAndShowsNothing) {
  EXPECT_FALSE(loader.load(world(), "Nowhere"));
  EXPECT_TRUE(has_log("Scene 'Nowhere' couldn't be loaded because it is not registered."));
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(loader.loading());
  // Longer than the default wait of 60 frames, so a load left pending would have switched by now.
  step(90);
  EXPECT_EQ(world().active_scene(), "Start");
}

TEST_F(SceneLoaderTest, UnknownSceneDuringALoadLeavesThatLoadGoing) {
  loader.load(world(), "Next");
  step(20);
  EXPECT_FALSE(loader.load(world(), "Nowhere"));
  EXPECT_EQ(loader.target(), "Next");
  // 20 and 40 frames make up the one wait of 60, so the failed request neither replaced the target
  // nor restarted the count.
  step(40);
  EXPECT_EQ(world().active_scene(), "Next");
}

TEST_F(SceneLoaderTest, LastRequestWinsWithoutRestartingTheWait) {
  loader.load(world(), "Next");
  GameObject* first_screen = screen();
  step(30);
  loader.load(world(), "Other");
  // The same object, not a second screen: the new request only changes the target, and the 60
  // frames still count from the first one.
  EXPECT_EQ(screen(), first_screen);
  step(30);
  EXPECT_EQ(world().active_scene(), "Other");
  step(1);
  EXPECT_EQ(screen(), nullptr);
}

TEST_F(SceneLoaderTest, SceneAskingForTheNextAsItOpensKeepsTheScreenUp) {
  loader.load(world(), "Splash");
  // The splash scene asks for the next one while it opens, so a second full wait starts here.
  step(60);
  ASSERT_EQ(world().active_scene(), "Splash");
  EXPECT_EQ(loader.target(), "Next");
  // Checked frame by frame, as a screen removed and put back would otherwise go unnoticed.
  for (int i = 0; i < 59; ++i) {
    step(1);
    ASSERT_NE(screen(), nullptr) << "frame " << i;
  }
  EXPECT_EQ(world().active_scene(), "Splash");
  step(1);
  EXPECT_EQ(world().active_scene(), "Next");
  step(1);
  EXPECT_TRUE(witness("Next")->screen_at_start);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(loader.loading());
}

TEST_F(SceneLoaderTest, ScriptsReachItByClassAndLoadSceneInstallsItWhenMissing) {
  const ClassInfo* info = world().classes().find("SceneLoader");
  ASSERT_NE(info, nullptr);
  const Member* op = info->find("LoadScene");
  ASSERT_NE(op, nullptr);
  // Called without an instance: the operation finds its loader through the world it is given.
  op->invoke(world(), nullptr, Value(std::string("Next")));
  EXPECT_EQ(loader.target(), "Next");

  // A world without a loader of its own; the static call must install one and start the load.
  World bare;
  bare.scenes().add("Menu", [](World&) {});
  SceneLoader::LoadScene(bare, "Menu");
  ASSERT_NE(bare.find_service<SceneLoader>(), nullptr);
  EXPECT_EQ(bare.find_service<SceneLoader>()->target(), "Menu");
  for (int i = 0; i < 60; ++i) bare.step(1.0 / 60.0);  // no configuration: the default second
  EXPECT_EQ(bare.active_scene(), "Menu");
}

}  // namespace
}  // namespace skycar::test
