/*
 * Draws the ad banner and interstitial in a hidden window and proves each is visible by comparing
 * pictures. A script drives the game into the wanted state, drawn_rect finds where the layout put
 * a widget, and difference_in compares two captures inside that rect. One of the captures has the
 * object switched off or not yet shown. The host owns the world that the front end draws, so it is
 * built first and outlives it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/ui/ui_layout.hpp"
#include "render/pixels.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

// Where a widget of the named object was drawn, on the reference canvas.
std::optional<ui::ScreenRect> drawn_rect(const World& world, std::string_view name) {
  // The first drawn widget with the name wins; an object that isn't laid out gives nullopt, which
  // the tests assert on before using the rect.
  for (const ui::WidgetDraw& d : ui::layout_widgets(world))
    if (d.widget->game_object().name() == name) return d.rect;
  return std::nullopt;
}

// Mean colour difference of two pictures inside a rect of the reference canvas.
double difference_in(const render::Image& a, const render::Image& b, const ui::ScreenRect& r) {
  float sx = float(a.width) / ui::kReferenceWidth, sy = float(a.height) / ui::kReferenceHeight;
  double sum = 0;
  int n = 0;
  // The rect is clamped to a's size only, so b must be at least as large.
  for (int y = std::max(0, int(r.y * sy)); y < std::min(a.height, int((r.y + r.h) * sy)); ++y)
    for (int x = std::max(0, int(r.x * sx)); x < std::min(a.width, int((r.x + r.w) * sx)); ++x) {
      glm::u8vec4 p = a.at(x, y), q = b.at(x, y);
      // The three channels are added, not averaged: a grey shift of 4 per channel counts as 12 and
      // passes a threshold of 10.
      sum += std::abs(p.x - q.x) + std::abs(p.y - q.y) + std::abs(p.z - q.z);
      ++n;
    }
  // An empty or off-screen rect gives 0, which fails the greater-than checks instead of dividing
  // by zero.
  return n ? sum / n : 0.0;
}

// The game in a hidden window with the ad layer running on the simulated networks.
class AdWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefer_offscreen_without_display();
    Options o;
    o.headless = true;
    host_ = std::make_unique<GameHost>(o, GameHost::Front::Headless);
    DesktopOptions d;
    d.window.hidden = true;
    d.window.vsync = false;
    d.window.frame_cap = 0;
    d.window.msaa_samples = 0;
    d.audio = false;
    try {
      front_ = std::make_unique<DesktopFrontEnd>(host_->world(), d);
    } catch (const std::runtime_error& e) {
      // Leaves SetUp before the host starts; TearDown still runs, and resetting the empty front_
      // does nothing.
      GTEST_SKIP() << "no window: " << e.what();
    }
    keep_video_loaded();
    host_->start();
  }
  void TearDown() override { front_.reset(); }

  int play(const std::string& script) {
    std::istringstream in(script);
    // The runner is new for each script, but the world and out_ carry over, so a later script
    // continues where the last one stopped.
    ScriptRunner runner(*host_, out_);
    return runner.run(in);
  }
  World& world() { return host_->world(); }

  std::unique_ptr<GameHost> host_;
  std::unique_ptr<DesktopFrontEnd> front_;
  std::ostringstream out_;
};

TEST_F(AdWindowTest, ABannerAndAnInterstitialWithItsCloseButtonAreDrawn) {
  ASSERT_EQ(play("load MainMenu\nframes 10\n"), 0) << out_.str();
  auto banner = drawn_rect(world(), "adMobBannerStrip");
  ASSERT_TRUE(banner) << "the AdMob banner shows itself once loaded";
  render::Image with_banner = front_->capture();
  render::save_png(with_banner, std::filesystem::temp_directory_path() / "skycar_ad_banner.png");
  // No script frames run between the two captures, so the banner is the only thing the test
  // changes.
  world().find_object("adMobBanner")->set_active(false);
  render::Image without_banner = front_->capture();
  EXPECT_GT(difference_in(with_banner, without_banner, *banner), 10.0) << "the banner strip";
  world().find_object("adMobBanner")->set_active(true);

  ASSERT_EQ(play("call AdMobAdsHandler.ShowInterstitial\nframes 2\n"
                 "expect-active advertisementPanel true\n"),
            0)
      << out_.str();
  auto close = drawn_rect(world(), "advertisementClose");
  auto panel = drawn_rect(world(), "advertisementPanel");
  ASSERT_TRUE(close && panel);
  render::Image with_ad = front_->capture();
  render::save_png(with_ad, std::filesystem::temp_directory_path() / "skycar_ad_interstitial.png");
  EXPECT_GT(difference_in(with_ad, with_banner, *panel), 10.0) << "the ad covers the menu";
  world().find_object("advertisementClose")->set_active(false);
  render::Image without_close = front_->capture();
  EXPECT_GT(difference_in(with_ad, without_close, *close), 10.0) << "the close button";
  // The button has to be active again before the script below can click it.
  world().find_object("advertisementClose")->set_active(true);
  ASSERT_EQ(play("click advertisementClose\nframes 2\nexpect-active advertisementPanel false\n"), 0)
      << out_.str();
}

}  // namespace
}  // namespace skycar::desktop
