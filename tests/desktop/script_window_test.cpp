/*
 * Plays scripts against a host and checks the exit code, the printed output and the PNG files they
 * leave. The fixture opens a window through play_script_in_window, first with the current video
 * driver and then offscreen, and a test skips itself if both fail. The last test has no window and
 * uses a plain ScriptRunner with the headless screenshot command instead.
 */
#include <stb_image.h>

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_host.hpp"
#include "app/run_modes.hpp"
#include "app/script_runner.hpp"
#include "render/pixels.hpp"
#include "support/scratch_dir.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

// Converts to 4 channels on loading, so the size of the copy does not depend on the file. An
// unreadable file gives a default image.
render::Image load_png(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  render::Image image;
  if (!data) return image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(data);
  return image;
}

// Gives a share from 0 to 1. Images of different sizes, or of zero width, count as wholly
// different, which also avoids dividing by zero and reading outside the smaller one.
double share_of_differing_pixels(const render::Image& a, const render::Image& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return 1.0;
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += a.at(x, y) != b.at(x, y);
  return double(differing) / double(a.width * a.height);
}

// The code stays 0 when no window opened, so look at skipped_ before trusting it.
struct ScriptRun {
  int code = 0;
  std::string output;
};

// A host with the test scene whose script plays in a window of its own.
class ScriptWindowTest : public ::testing::Test {
 protected:
  // The test scene is registered before any script can load it by name.
  void SetUp() override {
    prefer_offscreen_without_display();
    Options o;
    o.headless = true;
    host_ = std::make_unique<GameHost>(o, GameHost::Front::Headless);
    host_->world().scenes().add(kTestScene, build_test_scene);
    host_->start();
    keep_video_loaded();  // before the first window, which would unload the driver on closing
  }

  // Only a runtime_error leads to the second attempt, which goes on reading the same stream. If
  // that throws too, skipped_ holds both messages and the result carries no verdict on the script.
  ScriptRun play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRun r;
    try {
      r.code = play_script_in_window(*host_, in, out, 0);
    } catch (const std::runtime_error& first) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a display that is set but unreachable
      try {
        r.code = play_script_in_window(*host_, in, out, 0);
      } catch (const std::runtime_error& e) {
        skipped_ = std::string(first.what()) + "; " + e.what();
      }
    }
    r.output = out.str();
    return r;
  }

  std::string path(const char* name) const { return (dir_.path() / name).string(); }

  skycar::testing::ScratchDir dir_;
  std::unique_ptr<GameHost> host_;
  std::string skipped_;
};

TEST_F(ScriptWindowTest, ScreenshotsShowTheFrameAndFollowChanges) {
  ScriptRun r = play("load DesktopTest\nframes 3\nscreenshot " + path("before.png") +
                     "\nclick btn_hide\nframes 2\nscreenshot " + path("after.png") + "\n");
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  ASSERT_EQ(r.code, 0) << r.output;
  render::Image before = load_png(path("before.png")), after = load_png(path("after.png"));
  ASSERT_EQ(before.width, 1280) << "the window's own size";
  ASSERT_EQ(before.height, 720);
  EXPECT_GT(render::distinct_colours(before), 20u) << "not a blank picture";
  // The point lies in the HUD panel, which spans 20 to 420 across and 20 to 140 down. It is near
  // the left edge.
  EXPECT_TRUE(render::near_colour(before.at(40, 40), {0.9f, 0.1f, 0.6f, 1.f}, 6)) << "HUD";
  EXPECT_FALSE(render::near_colour(after.at(40, 40), {0.9f, 0.1f, 0.6f, 1.f}, 6));
  // The hidden panel covers 400 * 120 = 48000 of 1280 * 720 = 921600 pixels, about 0.052, so 0.02
  // leaves room for parts that look alike in both pictures.
  EXPECT_GT(share_of_differing_pixels(before, after), 0.02);
}

TEST_F(ScriptWindowTest, ScreenshotNamesMustBePngFiles) {
  ScriptRun r = play("screenshot " + path("shot.jpg") + "\n");
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("a .png file"), std::string::npos) << r.output;
  // A missing name and a folder that does not exist end with the same code as a wrong extension.
  EXPECT_EQ(play("screenshot\n").code, 2);
  EXPECT_EQ(play("screenshot " + path("missing/dir/shot.png") + "\n").code, 2);
}

TEST_F(ScriptWindowTest, ClosingTheWindowStopsTheScript) {
  // Building this scene queues the quit event, so the window is asked to close while the script is
  // still running.
  host_->world().scenes().add("Closing", [](World&) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  ScriptRun r = play("load Closing\nframes 1\nexpect-scene Nowhere\n");
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("the window was closed"), std::string::npos) << r.output;
  // expect-scene would fail if it ran, as the active scene is not Nowhere. Its absence from the
  // output shows that the script stopped earlier.
  EXPECT_EQ(r.output.find("expect-scene"), std::string::npos) << "nothing runs after it";
}

TEST(HeadlessScreenshot, WarnsAndGoesOn) {
  Options o;
  o.headless = true;
  GameHost host(o, GameHost::Front::Headless);
  host.start();
  skycar::testing::ScratchDir dir;
  std::string file = (dir.path() / "shot.png").string();
  std::ostringstream out;
  ScriptRunner runner(host, out);
  add_headless_screenshot_command(runner);
  // The second command looks for the warning in the log, so code 0 means both that the screenshot
  // did not fail the script and that the warning was given.
  std::istringstream in("screenshot " + file + "\nexpect-log no picture can be taken\n");
  EXPECT_EQ(runner.run(in), 0) << out.str();
  EXPECT_FALSE(std::filesystem::exists(file));
  // The file name is checked even where no picture can be taken.
  std::istringstream bad("screenshot shot.bmp\n");
  EXPECT_EQ(runner.run(bad), 2);
}

}  // namespace
}  // namespace skycar::desktop
