#include <gtest/gtest.h>

#include "platform/services/display_settings.hpp"
#include "render/pixels.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

using render::is_red;
using render::near_colour;

class DisplaySettingsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    display().width = kShotSize.x;  // as opened
    display().height = kShotSize.y;
  }
  DisplaySettings& display() { return world().ensure<DisplaySettings>(); }
  // What the options do: new figures, the revision moved on.
  void ask(void (*change)(DisplaySettings&)) {
    change(display());
    ++display().revision;
    step();
  }
  render::Window& window() { return front_->window(); }
};

// A lower quality draws the scene at a share of the window and scales it up to fill it: the
// same picture, fewer pixels drawn.
TEST_F(DisplaySettingsTest, QualityDrawsTheSceneAtAShareOfTheWindowAndStillFillsIt) {
  struct Case {
    GraphicsQuality quality;
    glm::ivec2 scene;
  };
  for (Case c :
       {Case{GraphicsQuality::Low, kShotSize / 2}, Case{GraphicsQuality::Medium, kShotSize / 2},
        Case{GraphicsQuality::High, kShotSize}}) {
    display().quality = c.quality;
    ++display().revision;
    step();
    render::Image image = shot();
    const auto name = quality_name(c.quality);
    EXPECT_EQ(front_->scene_size(), c.scene) << name;
    ASSERT_EQ(image.width, kShotSize.x) << name;
    EXPECT_TRUE(near_colour(image.at(kShotSize.x - 4, 4), kTestSky, 6)) << name << ": sky";
    EXPECT_TRUE(is_red(image.at(kShotSize.x / 2, kShotSize.y / 2 + 15))) << name << ": the car";
  }
}

TEST_F(DisplaySettingsTest, TheWindowTakesTheChosenSizeAndVsync) {
  ask([](DisplaySettings& d) {
    d.width = 800;
    d.height = 450;
    d.vsync = false;
  });
  EXPECT_EQ(window().window_size(), glm::ivec2(800, 450));
  EXPECT_FALSE(window().vsync());
  // Unchanged settings leave a window the player resized alone, and so does a change of
  // another setting while no size was ever chosen.
  window().set_window_size({700, 400});
  step();
  EXPECT_EQ(window().window_size(), glm::ivec2(700, 400));
  EXPECT_EQ(display().shown_width, 700);
  ask([](DisplaySettings& d) {
    d.width = d.height = 0;
    d.vsync = true;
  });
  EXPECT_EQ(window().window_size(), glm::ivec2(700, 400));
}

TEST_F(DisplaySettingsTest, FullScreenFollowsTheOptionsAndF11GoesBackToThem) {
  ask([](DisplaySettings& d) { d.fullscreen = true; });
  if (!window().fullscreen()) GTEST_SKIP() << "this video driver has no full screen";
  ask([](DisplaySettings& d) { d.fullscreen = false; });
  EXPECT_FALSE(window().fullscreen());

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  ASSERT_EQ(SDL_PushEvent(&f11), 1);
  front_->process_input();
  step();
  EXPECT_TRUE(window().fullscreen());
  EXPECT_TRUE(display().fullscreen) << "the options see the window's full screen";
  const auto seen = display().revision;
  step();
  EXPECT_EQ(display().revision, seen) << "and it is not sent back again";
}

}  // namespace
}  // namespace skycar::desktop
