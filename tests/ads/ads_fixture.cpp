/*
 * Implements the fixture: it writes the scrambled server texts, wires the services into a world
 * and steps that world. The constructor fills the config and creates the app, then calls
 * install(); fresh() empties the store, log and routes, restarts the world and calls install()
 * again. Neither builds the keeper, so a test can still change routes, network or remote values
 * first.
 */
#include "ads_fixture.hpp"

#include "content/ads_content.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"

namespace skycar::testing {

namespace {

class PingPoll : public System {
 public:
  explicit PingPoll(Ping& ping) : ping_(ping) {}
  void begin_frame(World&) override { ping_.poll(); }

 private:
  Ping& ping_;
};

// Adds the quotes and escapes nothing, so the text must hold no quote or backslash.
std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

// The ids are scrambled while the bundle id stays plain. The separator passed along is '/' for the
// ad units and '~' for the app id. Extra text such as "x":1 is joined with a comma added here, so
// it must not begin or end with one.
std::string server_record(const std::string& bundle, const PlainIds& ids,
                          const std::string& fields) {
  std::string out =
      "{\"BundleId\":" + quoted(bundle) +
      ",\"UnityAdIds\":" + quoted(ads::scramble_game_id(ids.unity)) +
      ",\"AdmobBannerAdIds\":" + quoted(ads::scramble_admob_id(ids.banner, '/')) +
      ",\"AdmobInsterstitialAdIds\":" + quoted(ads::scramble_admob_id(ids.interstitial, '/')) +
      ",\"AdmobRewardedAdIds\":" + quoted(ads::scramble_admob_id(ids.rewarded, '/')) +
      ",\"AdmobAppId\":" + quoted(ads::scramble_admob_id(ids.app, '~'));
  if (!fields.empty()) out += "," + fields;
  return out + "}";
}

std::string server_list(const std::vector<std::string>& records) {
  std::string out = "{\"AdIds\":[";
  for (std::size_t i = 0; i < records.size(); ++i) out += (i ? "," : "") + records[i];
  return out + "]}";
}

AdsTest::AdsTest() {
  config =
      Config(nlohmann::json{{"package_identifier", kPackage},
                            {"ping_address", kPingAddress},
                            {"ad_id_server", {{"url", kAdIdsUrl}}},
                            {"scenes", {{"main_menu", "MainMenu"}, {"gameplay", "GamePlay"}}},
                            {"ads",
                             {{"admob_app_id", "ca-app-pub-3940256099942544~3347511713"},
                              {"admob_banner_id", "ca-app-pub-3940256099942544/6300978111"},
                              {"admob_interstitial_id", "ca-app-pub-3940256099942544/1033173712"},
                              {"admob_rewarded_id", "ca-app-pub-3940256099942544/5224354917"},
                              {"unity_game_id", "1234567"},
                              {"applovin_sdk_key", "test-sdk-key"},
                              {"banner_position", "Bottom"},
                              {"banner_size", "Banner"}}}});
  app = std::make_unique<BasicApp>(world().log(), kPackage);
  install();
}

AdsTest::~AdsTest() = default;

// Runs once per world. The app must already exist, while remote and audio are set anew here, since
// both are tied to the current world.
void AdsTest::install() {
  World& w = world();
  w.provide<App>(*app);
  w.provide<Ping>(ping);
  w.add_system(std::make_unique<PingPoll>(ping));
  remote = std::make_unique<RemoteSettings>(http, w.log(), HttpRequest{kRemoteUrl});
  remote->set_for_test(nlohmann::json::object());
  w.provide<RemoteSettings>(*remote);
  audio = &install_audio(w);
  sdk::install_ad_networks(w);
}

void AdsTest::fresh() {
  store.delete_all();
  log->clear();
  http.clear_routes();
  network.set_online(true);
  restart();
  install();
}

void AdsTest::build_keeper() {
  World::BuildScope scope(world());
  content::build_ads_keeper(world());
  scope.finish();
}

void AdsTest::download(const std::string& body, int frames) {
  // The route has to stand before the keeper runs its first frames and asks for the list.
  http.serve(kAdIdsUrl, 200, body);
  build_keeper();
  step(frames);
}

void AdsTest::all_networks_ready() {
  ads().video_network().initialize("1234567", true);
  step(3);
}

void AdsTest::finish_ad() {
  // The bound of 600 frames ends the loop even if the ad never closes; the extra frame lets what
  // follows the close happen.
  for (int i = 0; i < 600 && ads().screen().showing(); ++i) step();
  step();
}

}  // namespace skycar::testing
