/*
 * Lays out a level with the AdMob and video banners both visible and lists the controls whose
 * rectangles a banner covers, once for the ground car and once for the flying car. The check works
 * on the computed layout, so it needs no drawing, but the banners must have loaded and been
 * stepped first.
 */
#include "content/gameplay_scene_fixture.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::testing {
namespace {

// The banners of every network on screen over a level, with each form's controls.
class BannerLayoutTest : public GameplaySceneTest {
 protected:
  BannerLayoutTest() { sdk::install_ad_networks(world()); }

  bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: a strip ending at
    // y = 50 and a button starting at y = 50 give 50 < 50, which is false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
  bool under(const GameObject* o, std::string_view banner_root) {
    // The walk starts at the object itself, so the root counts as being under its own name.
    for (; o; o = o->parent())
      if (o->name() == banner_root) return true;
    return false;
  }
  // Names of the controls that a banner covers.
  std::vector<std::string> covered_controls() {
    auto drawn = ui::layout_widgets(world());
    std::vector<ui::ScreenRect> banners;
    for (const auto& d : drawn)
      if (d.widget->game_object().name().ends_with("BannerStrip")) banners.push_back(d.rect);
    // Without a banner in the layout the covered list would be empty and the test would pass
    // without checking anything.
    EXPECT_FALSE(banners.empty());
    std::vector<std::string> covered;
    for (const auto& d : drawn) {
      bool control =
          dynamic_cast<ui::Button*>(d.widget) || dynamic_cast<input::HoldButton*>(d.widget);
      // Controls inside the advertisement object belong to the ad itself and may lie on the strip.
      if (!control || under(&d.widget->game_object(), "advertisement")) continue;
      for (const auto& banner : banners)
        if (overlap(d.rect, banner)) covered.push_back(d.widget->game_object().name());
    }
    return covered;
  }
};

TEST_F(BannerLayoutTest, NoBannerCoversTheControlsOfEitherForm) {
  play_level(2);
  step(3);  // the AdMob banner has loaded and shows itself
  auto& video = world().service<sdk::VideoAdNetwork>();
  video.initialize("1234567", true);
  video.show("banner");
  step(2);
  EXPECT_TRUE(video.banner_visible());
  EXPECT_EQ(covered_controls(), std::vector<std::string>{}) << "ground car";
  // The flying form brings its own controls, so the same banners are checked against a second
  // layout.
  controller().CarToFlyCar();
  step(3);
  EXPECT_EQ(covered_controls(), std::vector<std::string>{}) << "flying car";
}

}  // namespace
}  // namespace skycar::testing
