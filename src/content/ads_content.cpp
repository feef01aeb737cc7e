/*
 * Puts ad components on the game's objects and builds a scene of buttons for calling them by hand.
 * The keeper object carries the manager, the ids and the network adapters, and panels of the menu
 * and of a level get a placement each, told where it stands. Ids and banner choices are read from
 * Config while the objects are being built, so it has to be loaded before then. The test scene
 * must be registered before the developer button on the menu can load it.
 */
#include "content/ads_content.hpp"

#include "ads/admob_ads_handler.hpp"
#include "ads/ads_calling_manager.hpp"
#include "ads/ads_calling_manager_vorn.hpp"
#include "ads/ads_ids_container.hpp"
#include "ads/ads_testing_script.hpp"
#include "ads/app_lovin_ads_handler.hpp"
#include "ads/chart_boost_listeners.hpp"
#include "ads/check_internet_connectivity.hpp"
#include "ads/show_ads_manager.hpp"
#include "ads/skip_level_video.hpp"
#include "ads/unity_ads.hpp"
#include "content/ui_builder.hpp"
#include "frontend/main_menu_script.hpp"
#include "platform/sdk/admob/admob_wrapper.hpp"
#include "platform/services/config.hpp"
#include "state/ui_container.hpp"

namespace skycar::content {

namespace {

constexpr const char* kAdsTestScene = "AdsTest";
// Over the game and its dialogs, under a banner and a full-screen ad.
constexpr int kLoadingSortOrder = 800;

std::string ads_text(World& world, const char* key) {
  return world.service<Config>().text(std::string("ads.") + key);
}

// Reads an enum by the name of its value. E{} only picks which describe_enum applies; a text that
// matches none of its names takes the fallback without an error.
template <class E>
E ads_enum(World& world, const char* key, E fallback) {
  std::string name = ads_text(world, key);
  const int* value = describe_enum(E{}).value_of(name);
  return value ? static_cast<E>(*value) : fallback;
}

// What a placement shows while it decides: the whole window dimmed, so a click or key that
// lands meanwhile is plainly taken by it, with the notice in the middle.
Template loading_overlay() {
  // The lambda takes its world from the root it is handed and captures nothing, so the template
  // can be kept after this call and built later.
  return {"AdLoadingPannel", [](GameObject& root) {
            root.add_component<ui::Canvas>().sort_order = kLoadingSortOrder;
            UiBuilder ui(root.world());
            GameObject& cover =
                ui.panel(root, "adLoadingCover", ui::UiRect::fill(), {0.f, 0.f, 0.f, 0.55f});
            GameObject& card =
                ui.panel(cover, "adLoadingCard", ui::UiRect::centered(0.5f, 0.5f, 440.f, 120.f),
                         {0.05f, 0.08f, 0.15f, 0.95f});
            ui.label(card, "adLoadingText", ui::UiRect::fill(), "Loading ad...", 40.f);
          }};
}

// Callers pass panel references straight in, so a panel the scene left empty gives null and no
// placement. Nothing here looks for an earlier placement, so call it once for a panel.
AdsCallingManagerVorn* place(GameObject* panel, AdLocation location) {
  if (!panel) return nullptr;
  auto& placement = panel->add_component<AdsCallingManagerVorn>();
  placement.adLocation = location;
  placement.AdLoadingPannel = loading_overlay();
  return &placement;
}

void fill_ids(World& world, AdsIdsContainer& ids) {
  ids.bannerPosition = ads_enum(world, "banner_position", BannerPosition::Bottom);
  ids.bannerSize = ads_enum(world, "banner_size", BannerSize::Banner);
  ids.chartboostId = ads_text(world, "chartboost_app_id");
  ids.chartboostSignature = ads_text(world, "chartboost_app_signature");
  ids.adAppId = ads_text(world, "admob_app_id");
  ids.adMobBanner = ads_text(world, "admob_banner_id");
  ids.adMobInterstitial = ads_text(world, "admob_interstitial_id");
  ids.applovinSdkKey = ads_text(world, "applovin_sdk_key");
  // The same key also feeds androidGameId of UnityAds in build_ads_keeper, so both hold one id.
  ids.unityAdsId = ads_text(world, "unity_game_id");
}

// The size is read from the same key as in fill_ids but as the SDK's own enum, so its text has to
// be a name in both; one that only BannerSize knows would give the SDK's Banner here. The position
// is read as BannerPosition and then converted.
sdk::AdMobWrapper& admob_wrapper(World& world, GameObject& keeper) {
  auto& wrapper = keeper.add_component<sdk::AdMobWrapper>();
  wrapper.banner_size = ads_enum(world, "banner_size", sdk::admob::AdSize::Banner);
  wrapper.banner_position = to_admob(ads_enum(world, "banner_position", BannerPosition::Bottom));
  return wrapper;
}

// ---- the ad test scene ----

struct TestButton {
  const char* name;
  const char* label;
  // The class and operation go to the button as text, so renaming either in code has to be
  // repeated in the tables by hand: the compiler cannot check them.
  const char* class_name;
  const char* operation;
};

// Table order is grid order, four to a row. The last four entries go to AdsCallingManager instead
// of ShowAdsManager and fill the sixth row by themselves, so an entry inserted above them shifts
// that row.
constexpr TestButton kShowButtons[] = {
    {"btnChartBoostMMEnd", "CB MENU END", "ShowAdsManager", "ChartBoostMMEnd"},
    {"btnChartBoostGLEnd", "CB LEVEL END", "ShowAdsManager", "ChartBoostGLEnd"},
    {"btnChartBoostStatic", "CB STATIC", "ShowAdsManager", "ChartBoostStatic"},
    {"btnChartBoost", "CB MENU START", "ShowAdsManager", "ChartBoost"},
    {"btnAdMobBanner", "ADMOB BANNER", "ShowAdsManager", "AdMobBanner"},
    {"btnAdMobInterstitial", "ADMOB INTER", "ShowAdsManager", "AdMobInterstitial"},
    {"btnHideAdMobBanner", "HIDE ADMOB BANNER", "ShowAdsManager", "HideAdMobBanner"},
    {"btnDestroyAdMobBanner", "DESTROY ADMOB BANNER", "ShowAdsManager", "DestroyAdMobBanner"},
    {"btnShowAppLovin", "APPLOVIN INTER", "ShowAdsManager", "ShowAppLovin"},
    {"btnShowAppLovinRewarded", "APPLOVIN REWARDED", "ShowAdsManager", "ShowAppLovinRewarded"},
    {"btnShowAppLovinBanner", "APPLOVIN BANNER", "ShowAdsManager", "ShowAppLovinBanner"},
    {"btnHideAppLovinBanner", "HIDE APPLOVIN BANNER", "ShowAdsManager", "HideAppLovinBanner"},
    {"btnDestroyAppLovinBanner", "DESTROY APPLOVIN BANNER", "ShowAdsManager",
     "DestroyAppLovinBanner"},
    {"btnShowVungle", "VUNGLE", "ShowAdsManager", "ShowVungle"},
    {"btnVungleRewarded", "VUNGLE REWARDED", "ShowAdsManager", "VungleRewarded"},
    {"btnShowUnity", "VIDEO NETWORK", "ShowAdsManager", "ShowUnity"},
    {"btnEnableRewarded", "REWARDED PANEL", "ShowAdsManager", "EnableRewarded"},
    {"btnEnableSimple", "SIMPLE PANEL", "ShowAdsManager", "EnableSimple"},
    {"btnShowUnityRewardedAd", "VIDEO REWARDED", "ShowAdsManager", "ShowUnityRewardedAd"},
    {"btnShowRewardedAd", "ANY REWARDED", "ShowAdsManager", "ShowRewardedAd"},
    {"btnStaticAd", "DISPATCH STATIC", "AdsCallingManager", "ShowStaticAd"},
    {"btnVideoAd", "DISPATCH VIDEO", "AdsCallingManager", "ShowVideoAd"},
    {"btnRewardedAd", "DISPATCH REWARDED", "AdsCallingManager", "ShowRewardedAd"},
    {"btnBannerAd", "DISPATCH BANNER", "AdsCallingManager", "ShowBannerAd"},
};

constexpr TestButton kPlacementButtons[] = {
    {"btnMainMenuAd", "MENU ORDER", "AdsCallingManagerVorn", "ShowMainMenuAd"},
    {"btnSelectionAd", "SELECTION ORDER", "AdsCallingManagerVorn", "ShowSelectionAd"},
    {"btnPauseAd", "PAUSE ORDER", "AdsCallingManagerVorn", "ShowPauseAd"},
    {"btnGameEndAd", "LEVEL END ORDER", "AdsCallingManagerVorn", "ShowGameEndAd"},
    {"btnAdmobInterstitail", "ADMOB STEP", "AdsCallingManagerVorn", "AdmobInterstitail"},
    {"btnUnityInterstitail", "VIDEO STEP", "AdsCallingManagerVorn", "UnityInterstitail"},
    {"btnApplovinInterstial", "APPLOVIN STEP", "AdsCallingManagerVorn", "ApplovinInterstial"},
    {"btnCBMenuStart", "CB MENU START STEP", "AdsCallingManagerVorn",
     "ChartBoostInterstitalMainMenuStart"},
    {"btnCBMenuEnd", "CB MENU END STEP", "AdsCallingManagerVorn",
     "ChartBoostInterstitalMainMenuEnd"},
    {"btnCBLevelEnd", "CB LEVEL END STEP", "AdsCallingManagerVorn",
     "ChartBoostInterstitalGameLoopEnd"},
    {"btnCBStatic", "CB STATIC STEP", "AdsCallingManagerVorn", "ChartBoostInterstitalStatic"},
};

// N comes from the array itself, so a table can grow without a count to update.
template <std::size_t N>
void button_grid(UiBuilder& ui, GameObject& parent, const TestButton (&buttons)[N]) {
  constexpr int kColumns = 4;
  constexpr float kW = 290.f, kH = 56.f, kGap = 14.f;
  for (std::size_t i = 0; i < N; ++i) {
    // Entry 5 is in column 1 of row 1: x = 30 + 1 * 304 = 334 and y = 110 + 1 * 70 = 180. The
    // fourth column ends at 30 + 3 * 304 + 290 = 1232, inside the 1280 the title spans.
    float x = 30.f + static_cast<float>(i % kColumns) * (kW + kGap);
    float y = 110.f + static_cast<float>(i / kColumns) * (kH + kGap);
    ui.button(parent, buttons[i].name, ui::UiRect::pixels(x, y, kW, kH), buttons[i].label,
              buttons[i].class_name, buttons[i].operation)
        .color = kButtonColor;
  }
}

// Both pages fill the same canvas, so just one of them may start active; the caller decides with
// the flag.
GameObject& test_panel(UiBuilder& ui, GameObject& canvas, const char* name, const char* title,
                       bool active) {
  GameObject& panel = ui.panel(canvas, name, ui::UiRect::fill(), kPanelColor, active);
  ui.label(panel, std::string(name) + "Title", ui::UiRect::pixels(0, 20, 1280, 60), title, 40.f,
           kAccentColor);
  return panel;
}

void build_ads_test_scene(World& world) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("AdsTestCanvas");
  GameObject& menu = test_panel(ui, canvas, "adsTestMainPanel", "AD TEST: NETWORKS", true);
  button_grid(ui, menu, kShowButtons);
  GameObject& selection =
      test_panel(ui, canvas, "adsTestSelectionPanel", "AD TEST: PLACEMENTS", false);
  button_grid(ui, selection, kPlacementButtons);
  // A placement to drive by hand; as a level-end placement it has a fallback chain.
  auto& placement = selection.add_component<AdsCallingManagerVorn>();
  placement.adLocation = AdLocation::GameEnd;
  placement.AdLoadingPannel = loading_overlay();

  GameObject& simple = ui.panel(canvas, "adsTestSimple", ui::UiRect::centered(0.5f, 0.9f, 400, 50),
                                {0.2f, 0.5f, 0.2f, 1.f}, false);
  ui.label(simple, "adsTestSimpleText", ui::UiRect::fill(), "simple ad asked for", 24.f);
  GameObject& rewarded =
      ui.panel(canvas, "adsTestRewarded", ui::UiRect::centered(0.5f, 0.9f, 400, 50),
               {0.5f, 0.3f, 0.1f, 1.f}, false);
  ui.label(rewarded, "adsTestRewardedText", ui::UiRect::fill(), "rewarded ads", 24.f);

  GameObject& host = world.create_object("AdsTest");
  auto& manager = host.add_component<ShowAdsManager>();
  manager.simple = simple;
  manager.rewarded = rewarded;
  auto& testing = host.add_component<AdsTestingScript>();
  // What the script calls the main menu is the networks page here, and its selection panel is the
  // placements page.
  testing.MainMenuPannel = menu;
  testing.selectionPannel = selection;

  const TestButton switches[] = {
      {"btnAdsTestNetworks", "NETWORKS", "AdsTestingScript", "BtnMainMenu"},
      {"btnAdsTestPlacements", "PLACEMENTS", "AdsTestingScript", "BtnSelection"},
      {"btnAdsTestGamePlay", "PLAY A LEVEL", "AdsTestingScript", "BtnGamePlay"},
  };
  // The row hangs from the bottom left corner of the canvas, outside both pages, so it stays when
  // a page is hidden. Buttons are 250 wide with a gap of 20: the switches start at 30, 300 and
  // 570, leaving x at 840 for the button after the loop.
  float x = 30.f;
  for (const TestButton& b : switches) {
    ui.button(canvas, b.name, {{0.f, 1.f}, {0.f, 1.f}, {x, -160.f}, {x + 250.f, -100.f}}, b.label,
              b.class_name, b.operation)
        .color = kDangerColor;
    x += 270.f;
  }
  // The listener looks the scene's name up in Config at the click. It holds the world by
  // reference, so the world must outlive the button.
  ui.button(canvas, "btnAdsTestBack", {{0.f, 1.f}, {0.f, 1.f}, {x, -160.f}, {x + 250.f, -100.f}},
            "MAIN MENU", "AdsTestingScript", "")
      .on_click.add_listener([&world] {
        world.load_scene(world.service<Config>().text("scenes.main_menu", "MainMenu"));
      });
}

}  // namespace

void register_ads_content(World& world, const Config&) {
  world.scenes().add(kAdsTestScene, build_ads_test_scene);
}

void build_ads_keeper(World& world) {
  GameObject& keeper = world.create_object("AdsCallingManager");
  // The manager comes first: a later copy of this object removes itself before the others wake.
  auto& manager = keeper.add_component<AdsCallingManager>();
  auto& ids = keeper.add_component<AdsIdsContainer>();
  fill_ids(world, ids);
  auto& unity = keeper.add_component<UnityAds>();
  unity.androidGameId = ads_text(world, "unity_game_id");
  unity.iosGameId = ads_text(world, "unity_ios_game_id");
  // This key is outside the "ads." section, so it is read from Config directly instead of through
  // ads_text.
  manager.serverUrlForLinks = world.service<Config>().text("ad_id_server.url");
  manager.admobAdsManager = admob_wrapper(world, keeper);
  manager.unityAdsManger = unity;
  keeper.add_component<CheckInternetConnectivity>();
  keeper.add_component<ChartBoostListeners>();
  GameObject& container = world.create_object("adsContainer", &keeper);
  container.set_active(false);
  manager.adsContainer = container;
  world.create_object("AdMobAdsHandler", &keeper).add_component<AdMobAdsHandler>();
  world.create_object("AppLovinListener", &keeper).add_component<AppLovinAdsHandler>();
}

// The placements are added whatever the mode; the developer check comes after them and ends only
// the part with the test button. That check tests the menu panel too, because the button is built
// on it.
void add_menu_ads(World& world, MainMenuScript& menu) {
  place(menu.MainMenu.get(), AdLocation::MainMenu);
  place(menu.LevelSelection.get(), AdLocation::Selection);
  if (!world.service<Config>().flag("developer_mode") || !menu.MainMenu) return;
  UiBuilder ui(world);
  ui.button(*menu.MainMenu, "btnAdsTest", {{0.f, 0.f}, {0.f, 0.f}, {30.f, 130.f}, {230.f, 180.f}},
            "AD TEST", "MainMenuScript", "")
      .on_click.add_listener([&world] { world.load_scene(kAdsTestScene); });
}

// Only the pause placement is kept in the container, and it is null when there is no pause panel.
// The three panels that end a level share one location.
void add_gameplay_ads(UIContainer& ui) {
  ui.pauseAdPlacement = place(ui.pausePanel.get(), AdLocation::Pause);
  place(ui.levelCompletePanel.get(), AdLocation::GameEnd);
  place(ui.gameOverPanel.get(), AdLocation::GameEnd);
  place(ui.timeUpPanel.get(), AdLocation::GameEnd);
  // Either the skip object or its Button component may be missing; the function then ends early
  // with the placements already made.
  GameObject* skip = ui.btnSkip.get();
  auto* button = skip ? skip->get_component<ui::Button>() : nullptr;
  if (!button) return;
  auto& video = skip->add_component<SkipLevelVideo>();
  video.button = *button;
  // Dropping the old listeners first leaves the video as the button's only action besides the
  // click sound; left in place, they would still run next to it. The sound is bound after the
  // clear, which would otherwise remove it as well.
  button->on_click.clear();
  button->bind_by_class("GamePlayController", "PlaySound", 0);
  button->bind(video, "btn_SkipLevel");
}

}  // namespace skycar::content
