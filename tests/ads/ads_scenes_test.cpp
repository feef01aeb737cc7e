/*
 * Runs the game's scenes and checks how the ad objects live through them: one kept manager and id
 * container, placements on the panels, and the ad test scene behind developer mode. The first test
 * finds the manager before it loads any scene itself, so the base fixture has already brought it
 * into the world. Where a reload may bring a second copy, the tests step a few frames before they
 * count or compare, so that the copy has gone.
 */
#include "ads/ads_calling_manager.hpp"
#include "ads/ads_calling_manager_vorn.hpp"
#include "ads/ads_ids_container.hpp"
#include "ads/show_ads_manager.hpp"
#include "content/gameplay_scene_fixture.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/simulation.hpp"

namespace skycar::testing {
namespace {

class AdsScenesTest : public GameplaySceneTest {
 protected:
  // Done in the constructor, which googletest runs before SetUp(), so the networks are in place
  // for whatever SetUp() builds.
  AdsScenesTest() { sdk::install_ad_networks(world()); }

  // Gives nullopt both for a panel that doesn't exist and for one without the component.
  std::optional<AdLocation> placement_on(std::string_view panel) {
    GameObject* o = world().find_object(panel);
    auto* p = o ? o->get_component<AdsCallingManagerVorn>() : nullptr;
    return p ? std::optional(p->adLocation) : std::nullopt;
  }
};

TEST_F(AdsScenesTest, TheAdManagerIsKeptAcrossScenesAndNeverDoubled) {
  ASSERT_NE(AdsCallingManager::AdsInstance(world()), nullptr);
  AdsCallingManager* first = AdsCallingManager::AdsInstance(world());
  // SplashScene in the middle brings a second copy, which must be gone after two frames, and the
  // survivor must still be the first one.
  for (const char* scene : {"MainMenu", "GamePlay", "SplashScene", "MainMenu"}) {
    ASSERT_TRUE(load(scene));
    step(2);
    EXPECT_EQ(AdsCallingManager::AdsInstance(world()), first) << scene;
    EXPECT_EQ(world().find_all<AdsCallingManager>().size(), 1u) << scene;
    EXPECT_EQ(world().find_all<AdsIdsContainer>().size(), 1u) << scene;
  }
}

// The copy brought by "SplashScene" again removes itself and does nothing else: no adapter
// starts again, the shared values stay as they are.
TEST_F(AdsScenesTest, TheManagerCopyOfAReloadedSplashDoesNothing) {
  step(2);
  auto& journal = sdk::Simulation::journal(world().service<sdk::AdNetworks>());
  const std::string before = journal.summary("applovin") + journal.summary("admob") +
                             journal.summary("videonet") + journal.summary("chartboost");
  // Differs from the defaults, where entry 0 is 0 and entry 2 is 2, so a copy that filled the
  // shared values again would show.
  AdsIdsContainer::shared(world()).AdPriority = {3, 2, 1, 0, 4};
  AdsIdsContainer::shared(world()).CB_Promotion = true;
  ASSERT_TRUE(load("SplashScene"));
  step(3);
  EXPECT_EQ(journal.summary("applovin") + journal.summary("admob") + journal.summary("videonet") +
                journal.summary("chartboost"),
            before);
  EXPECT_EQ(AdsIdsContainer::shared(world()).AdPriority, (std::array<int, 5>{3, 2, 1, 0, 4}));
  EXPECT_TRUE(AdsIdsContainer::shared(world()).CB_Promotion);
}

TEST_F(AdsScenesTest, EveryPanelOfTheListCarriesItsPlacement) {
  ASSERT_TRUE(load("MainMenu"));
  EXPECT_EQ(placement_on("MainMenu"), AdLocation::MainMenu);
  EXPECT_EQ(placement_on("LevelSelection"), AdLocation::Selection);
  play_level(1);
  const std::pair<const char*, AdLocation> kPanels[] = {
      {"pausePanel", AdLocation::Pause},
      {"levelCompletePanel", AdLocation::GameEnd},
      {"gameOverPanel", AdLocation::GameEnd},
      {"timeUpPanel", AdLocation::GameEnd},
  };
  for (auto [panel, location] : kPanels) EXPECT_EQ(placement_on(panel), location) << panel;
  EXPECT_EQ(placement_on("rateUsPanel"), std::nullopt);
}

TEST_F(AdsScenesTest, TheAdTestSceneIsReachableFromTheMenuInDeveloperModeOnly) {
  ASSERT_TRUE(load("MainMenu"));
  EXPECT_EQ(world().find_object("btnAdsTest"), nullptr);
  // The menu is loaded again after the override, so that it is built with the mode on.
  ASSERT_TRUE(config.apply_override("developer_mode=true", world().log()));
  ASSERT_TRUE(load("MainMenu"));
  step();
  ASSERT_EQ(ui::click_button(world(), "btnAdsTest"), ui::ClickOutcome::Clicked);
  step();
  EXPECT_EQ(world().active_scene(), "AdsTest");
  EXPECT_NE(world().find_first<ShowAdsManager>(), nullptr);
  ASSERT_EQ(ui::click_button(world(), "btnAdsTestPlacements"), ui::ClickOutcome::Clicked);
  EXPECT_TRUE(shown("adsTestSelectionPanel"));
  EXPECT_FALSE(shown("adsTestMainPanel"));
}

}  // namespace
}  // namespace skycar::testing
