// The promotion as the main menu scene wires it: the configured addresses, the objects the
// console and the player reach by name, and the hook on the menu's main panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/assets.hpp"
#include "content/content.hpp"
#include "platform/input/install_input.hpp"
#include "platform/packages/games_services.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/ui/ui_query.hpp"
#include "platform/world/audio_system.hpp"
#include "promo_fixture.hpp"

namespace skycar::testing {
namespace {

class MainMenuPromotion : public ::testing::Test, public WorldFixture {
 protected:
  MainMenuPromotion() : assets(SKYCAR_DEFAULT_ASSETS_DIR) {
    // The configuration is loaded in the constructor body because it needs the assets root, and
    // the services and content set up below depend on it.
    config = Config::load(world().log(), assets.root() / "config.json");
    World& w = world();
    w.provide<content::Assets>(assets);
    input::install_input(w);
    install_physics(w);
    install_audio(w);
    sdk::install_ad_networks(w);
    // The app takes the loaded configuration, so it is created here and held by pointer. A default
    // member initializer would run before the load.
    app = std::make_unique<BasicApp>(w.log(), config);
    urls = std::make_unique<RecordingUrlOpener>(w.log());
    games = std::make_unique<GamesServices>(w.log());
    w.provide<App>(*app);
    w.provide<UrlOpener>(*urls);
    w.provide<GamesServices>(*games);
    register_content(w, config);
    // The answers are registered under the configured addresses, so the test follows a change in
    // the configuration. The descriptor names com.skycar.flyingcar as the first game, and the test
    // expects the second link to be the one offered. Only the second picture gets an answer.
    http.serve(config.text("game_links.promotion_url"), 200,
               R"({"FirstGameBundleID":"com.skycar.flyingcar","Gameurl1":"market://details?id=a",)"
               R"("Gameurl2":"market://details?id=b"})");
    http.serve(config.text("game_links.promotion_second_image_url"), 200,
               png_bytes(8, 8, {1, 2, 3}));
  }

  bool shown(const char* name) {
    GameObject* o = world().find_object(name);
    // A missing object is reported as a failure, so EXPECT_FALSE(shown(...)) cannot pass just
    // because a name was misspelt.
    EXPECT_NE(o, nullptr) << name;
    return o && o->active_in_hierarchy();
  }
  ui::ClickOutcome click(const char* name) { return ui::click_button(world(), name); }

  content::Assets assets;
  std::unique_ptr<BasicApp> app;
  std::unique_ptr<RecordingUrlOpener> urls;
  std::unique_ptr<GamesServices> games;
};

TEST_F(MainMenuPromotion, TheMenuAsksForTheConfiguredAddressesAndShowsThePromotion) {
  ASSERT_TRUE(load("MainMenu"));
  step();
  EXPECT_TRUE(shown("IconObject"));
  EXPECT_TRUE(shown("GameImage1"));
  EXPECT_FALSE(shown("GameImage2"));
  auto* icon = world().find_object("GameImage1")->get_component<ui::RawImage>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->has_texture()) << "a placeholder square, never an undrawn widget";
  step(5);
  // At least one request is enough, since this test is about which addresses are asked for and not
  // how often.
  for (const char* key : {"game_links.plist_url", "game_links.json_url", "game_links.promotion_url",
                          "game_links.promotion_second_image_url"})
    EXPECT_GE(std::count(http.requested().begin(), http.requested().end(), config.text(key)), 1)
        << key;
  EXPECT_TRUE(shown("ChartboostBg"));
  EXPECT_EQ(click("btnPromotionStore"), ui::ClickOutcome::Clicked);
  EXPECT_FALSE(shown("ChartboostBg"));
  // Gameurl2 is opened, and the same press has closed the backdrop.
  EXPECT_EQ(urls->opened().back(), "market://details?id=b");
  // The carousel is still on its first game and no link record was served, so the first configured
  // offline link must open.
  EXPECT_EQ(click("btnPromotedGame"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(urls->opened().back(),
            config.find("game_links.links_without_internet")->at(0).get<std::string>());
}

TEST_F(MainMenuPromotion, LeavingTheMainPanelHidesTheIconsAndComingBackShowsThePromotion) {
  ASSERT_TRUE(load("MainMenu"));
  step(6);
  // Closing the promotion first matters: its backdrop can then be visible at the end only because
  // returning to the panel showed it again.
  ASSERT_EQ(click("btnPromotionClose"), ui::ClickOutcome::Clicked);
  ASSERT_EQ(click("btn_Play"), ui::ClickOutcome::Clicked);
  // One step lets the panel change take effect before visibility is read, and the same holds after
  // the return.
  step();
  EXPECT_FALSE(shown("IconObject"));
  EXPECT_FALSE(shown("ChartboostBg"));
  ASSERT_EQ(click("BtnMianMenu"), ui::ClickOutcome::Clicked);
  step();
  EXPECT_TRUE(shown("IconObject"));
  EXPECT_TRUE(shown("ChartboostBg"));
}

}  // namespace
}  // namespace skycar::testing
