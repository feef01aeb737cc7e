#include "content/gameplay_scene_fixture.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::testing {
namespace {

bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool is_control(const ui::Widget& w) {
  return dynamic_cast<const ui::Button*>(&w) || dynamic_cast<const input::HoldButton*>(&w) ||
         dynamic_cast<const ui::Slider*>(&w);
}

// Every control of a UI tree, shown now or not, where it would be drawn once shown.
void controls_below(const GameObject& o, const ui::ScreenRect& parent,
                    std::vector<std::pair<std::string, ui::ScreenRect>>& out) {
  ui::ScreenRect own = parent;
  if (const auto* first = o.get_component<ui::Widget>()) own = first->rect.resolve(parent);
  for (const ui::Widget* w : o.get_components<ui::Widget>())
    if (is_control(*w)) out.emplace_back(o.name(), w->rect.resolve(parent));
  for (const GameObject* c : o.children()) controls_below(*c, own, out);
}

// The banners of every network on screen over the game's scenes.
class BannerLayoutTest : public GameplaySceneTest {
 protected:
  BannerLayoutTest() { sdk::install_ad_networks(world()); }

  void show_every_banner() {
    step(3);  // the AdMob banner has loaded and shows itself
    auto& video = world().service<sdk::VideoAdNetwork>();
    video.initialize("1234567", true);
    video.show("banner");
    auto& applovin = world().service<sdk::AppLovinClient>();
    applovin.set_sdk_key("key");
    applovin.initialize_sdk();
    applovin.show_banner(sdk::AppLovinPosition::Center, sdk::AppLovinPosition::Bottom);
    step(2);
    ASSERT_TRUE(video.banner_visible());
  }

  std::vector<ui::ScreenRect> banners() {
    std::vector<ui::ScreenRect> out;
    for (const auto& d : ui::layout_widgets(world()))
      if (d.widget->game_object().name().ends_with("BannerStrip")) out.push_back(d.rect);
    EXPECT_GE(out.size(), 2u) << "the video network's and AdMob's banner at least";
    return out;
  }

  // Names of the controls of the scene's screens, shown or not, that a banner covers. The
  // full-screen ad stands over the banner and is left out.
  std::vector<std::string> covered_controls() {
    std::vector<ui::ScreenRect> strips = banners();
    std::vector<std::pair<std::string, ui::ScreenRect>> controls;
    for (const auto& o : world().objects()) {
      auto* canvas = o->get_component<ui::Canvas>();
      if (!canvas || o->parent() || o->name() == "advertisement") continue;
      if (o->name().find("Banner") != std::string::npos) continue;
      controls_below(*o, ui::kReferenceScreen, controls);
    }
    if (controls.empty()) return {"<no controls at all>"};
    std::vector<std::string> covered;
    for (const auto& [name, rect] : controls)
      for (const auto& strip : strips)
        if (overlap(rect, strip)) covered.push_back(name);
    return covered;
  }
};

TEST_F(BannerLayoutTest, NoBannerCoversAnyControlOfTheMenusOrFreeMode) {
  for (const char* scene : {"MainMenu", "FreeMode"}) {
    ASSERT_TRUE(load(scene));
    show_every_banner();
    EXPECT_EQ(covered_controls(), std::vector<std::string>{}) << scene;
  }
}

TEST_F(BannerLayoutTest, NoBannerCoversAnyControlOfALevel) {
  play_level(2);
  show_every_banner();
  EXPECT_EQ(covered_controls(), std::vector<std::string>{}) << "ground car";
  controller().call("CarToFlyCar");
  step(3);
  EXPECT_EQ(covered_controls(), std::vector<std::string>{}) << "flying car";
}

}  // namespace
}  // namespace skycar::testing
