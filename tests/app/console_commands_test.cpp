/*
 * Drives a headless game through the script runner and compares what the console commands claim
 * with what the game's own services report. Commands that set things up are checked by asking the
 * services, and commands that expect something are checked by calling the services first and then
 * running the script. A run returns 0 when its lines hold, 1 when a well-formed line is not met
 * and 2 when a line is malformed or not allowed. The tests share one world, output stream and
 * runner within a fixture, and game time passes only through the frames and wait lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/admob/admob_wrapper.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/ping_service.hpp"
#include "platform/services/remote_settings.hpp"
#include "platform/services/url_opener.hpp"

namespace skycar {
namespace {

struct ConsoleCommandsTest : ::testing::Test {
  // Being static, this also serves ConsoleOnline, which builds a host of its own instead of using
  // the fixture.
  static Options headless(bool online = false) {
    Options o;
    o.headless = true;
    o.online = online;
    return o;
  }
  GameHost host{headless(), GameHost::Front::Headless};
  std::ostringstream out;
  ScriptRunner runner{host, out};
  World& world = host.world();
  sdk::AdNetworks& ads = world.service<sdk::AdNetworks>();

  int run(const std::string& script) {
    // Emptied before each run, so a search for a "saw ..." message finds only what the latest
    // script printed.
    out.str("");
    std::istringstream in(script);
    return runner.run(in);
  }
  std::string remote_url() { return host.config().text("remote_settings.url"); }
};

TEST_F(ConsoleCommandsTest, SetUpAtTheHeadOfAScriptComesBeforeTheFirstScene) {
  EXPECT_FALSE(host.started());
  // The fixture never starts the host, so these lines run ahead of the start. The route must be in
  // place by then, because the remote settings are downloaded as the game starts; a later route
  // would leave AdPriority0 without its 3.
  ASSERT_EQ(run("http " + remote_url() + " 200 content/remote-settings.json\n" +
                "remote CB_promotion true\nremote AdPriority4 9\nping 30\n"),
            0)
      << out.str();
  EXPECT_TRUE(host.started());  // by the end of the script at the latest
  ASSERT_EQ(run("frames 2\nexpect-scene SplashScene\n"), 0) << out.str();
  auto& remote = world.service<RemoteSettings>();
  EXPECT_EQ(remote.integer("AdPriority0", -1), 3) << "the download at start found the route";
  EXPECT_EQ(remote.integer("AdPriority4", -1), 9) << "a scripted value wins";
  EXPECT_TRUE(remote.flag("CB_promotion", false));
  // This ping begins while 30 ms is set and keeps that time, although timeout is scripted before
  // the result is read. The next one begins under timeout and is still waiting after 5 seconds.
  auto ping = world.service<Ping>().start("127.0.0.1");
  ASSERT_EQ(run("frames 1\nping timeout\n"), 0);
  EXPECT_EQ(ping->time_ms(), 30);
  auto silent = world.service<Ping>().start("127.0.0.1");
  ASSERT_EQ(run("wait 5\n"), 0);
  EXPECT_FALSE(silent->done());
}

TEST_F(ConsoleCommandsTest, HttpRoutesAnswerFailOrHangUntilTheirTimeOut) {
  auto& http = world.service<HttpClient>();
  // A status of 0 means that no connection was made, so the response carries an error text instead
  // of a status. The dash takes the place of a body file, and hang gives no answer until the
  // request times out.
  ASSERT_EQ(run("http http://a.example/x 503 -\nhttp http://a.example/y 0 -\n"
                "http http://a.example/z hang\nhttp http://a.example/w 200 content/ad-ids.json\n"),
            0)
      << out.str();
  EXPECT_EQ(http.get_blocking({"http://a.example/x"}).status, 503);
  EXPECT_EQ(http.get_blocking({"http://a.example/y"}).error, "Could not establish connection");
  EXPECT_EQ(http.get_blocking({"http://a.example/z"}).error, "timed out");
  EXPECT_NE(http.get_blocking({"http://a.example/w"}).body.find("com.skycar.flyingcar"),
            std::string::npos);
  // The request has a time-out of 1.0 second: after 0.9 it is still open, and the next 0.2 brings
  // it to 1.1, past the limit.
  auto hanging = http.get({"http://a.example/z", 1.0});
  ASSERT_EQ(run("wait 0.9\n"), 0);
  EXPECT_FALSE(hanging->done());
  ASSERT_EQ(run("wait 0.2\n"), 0);
  ASSERT_TRUE(hanging->done());
  EXPECT_EQ(hanging->response().error, "timed out");
  ASSERT_EQ(run("http http://a.example/z 200 -\n"), 0);
  EXPECT_EQ(http.get_blocking({"http://a.example/z"}).status, 200) << "a new route ends the hang";
}

TEST_F(ConsoleCommandsTest, MalformedCommandsAreScriptErrors) {
  // The faults are missing or surplus arguments, unknown names, and values of the wrong kind or
  // range. The status 1000 is refused as a number, 1.5 because it is not whole, and yes because a
  // flag is written true or false.
  for (const char* script : {
           "http http://a.example/\n",
           "http http://a.example/ ok -\n",
           "http http://a.example/ 1000 -\n",
           "http http://a.example/ 200 no-such-file.json\n",
           "remote AdPriority0\n",
           "remote AdPriority0 1.5\n",
           "remote CB_promotion yes\n",
           "ping\n",
           "ping -5\n",
           "ping soon\n",
           "expect-opened\n",
           "ad-event\n",
           "ad-event vungle didClose\n",
           "ad-event chartboost didWhat\n",
           "ad-event chartboost didDisplayInterstitial Lobby\n",
           "ad-event applovin LOADEDINTER Default\n",
           "ad-event videonet finished\n",
           "ad-event admob interstitial-exploded\n",
           "ad-event admob rewarded\n",
           "expect-shown admob\n",
           "expect-shown vungle video\n",
           "expect-banner\n",
           "expect-banner vungle\n",
           "expect-calls admob request_banner\n",
           "expect-calls admob request_banner many\n",
           "expect-calls vungle show 1\n",
           "reset-calls now\n",
       }) {
    EXPECT_EQ(run(script), 2) << script << out.str();
  }
}

TEST(ConsoleOnline, ScriptedNetworkCommandsNeedTheInMemoryNetwork) {
  // Only the online option differs from the fixture's host. The two commands are well formed, but
  // they script answers that a real network would give, so they end with 2 and say why.
  GameHost host{ConsoleCommandsTest::headless(true), GameHost::Front::Headless};
  std::ostringstream out;
  ScriptRunner runner{host, out};
  for (const char* script : {"http http://a.example/ 200 -\n", "ping 20\n"}) {
    std::istringstream in(script);
    EXPECT_EQ(runner.run(in), 2) << script;
    EXPECT_NE(out.str().find("needs the in-memory network"), std::string::npos) << out.str();
  }
}

TEST_F(ConsoleCommandsTest, ExpectOpenedSeesTheLastAddressHandedOn) {
  EXPECT_EQ(run("expect-opened none\n"), 0) << out.str();
  auto& opener = world.service<UrlOpener>();
  opener.open("https://one.example/");
  opener.open("market://details?id=com.skycar.flyingcar");
  opener.open("javascript:alert(1)");  // refused, so not handed on
  EXPECT_EQ(run("expect-opened market://details?id=com.skycar.flyingcar\n"), 0) << out.str();
  // The first address was opened, but a later one replaced it, so the line fails with 1 and the
  // message names the address that was seen.
  EXPECT_EQ(run("expect-opened https://one.example/\n"), 1);
  EXPECT_NE(out.str().find("saw market://details?id=com.skycar.flyingcar"), std::string::npos);
}

TEST_F(ConsoleCommandsTest, ExpectShownTakesTheFirstAdSinceTheLastCheck) {
  ads.video_network().initialize("1234567", true);
  ASSERT_EQ(run("frames 1\nexpect-shown none\n"), 0) << out.str();
  ads.video_network().show("rewardedVideo");
  ASSERT_EQ(run("wait 3.5\n"), 0);
  ads.chartboost().show_interstitial(sdk::ChartboostLocation::GameLoopEnd);
  // Two ads have been shown by now. The check reports the earlier one, from videonet, and also
  // drops the chartboost ad that followed, which is why the next line sees none.
  EXPECT_EQ(run("frames 1\nexpect-shown videonet rewardedVideo\nexpect-shown none\n"), 0)
      << out.str();
  ASSERT_EQ(run("wait 3.5\n"), 0);
  ads.chartboost().show_interstitial(sdk::ChartboostLocation::GameLoopEnd);
  // A bare location is enough to match an interstitial. With a kind in front, as in
  // interstitial:Default below, the kind must match too, so a rewarded video at the same location
  // fails.
  EXPECT_EQ(run("frames 1\nexpect-shown chartboost GameLoopEnd\n"), 0) << out.str();
  ASSERT_EQ(run("wait 3.5\n"), 0);
  ads.chartboost().show_rewarded_video(sdk::ChartboostLocation::Default);
  EXPECT_EQ(run("frames 1\nexpect-shown chartboost interstitial:Default\n"), 1);
  EXPECT_NE(out.str().find("saw chartboost rewarded_video:Default"), std::string::npos)
      << out.str();
}

TEST_F(ConsoleCommandsTest, ExpectBannerNamesEveryBannerOnScreen) {
  // The game's own start-up banner out of the way.
  EXPECT_EQ(run("frames 2\ncall AdMobAdsHandler.HideBanner\nexpect-banner none\n"), 0) << out.str();
  ads.video_network().initialize("1234567", true);
  ads.video_network().show("banner");
  EXPECT_EQ(run("frames 1\nexpect-banner videonet\n"), 0) << out.str();
  auto& wrapper = world.create_object("wrapper").add_component<sdk::AdMobWrapper>();
  wrapper.banner_id = "ca-app-pub-1/2";
  wrapper.request_banner();
  // Both banners are up, and naming one of them is not enough: the expected text must cover the
  // whole list. Once videonet's banner is hidden, the same line passes.
  EXPECT_EQ(run("frames 2\nexpect-banner admob\n"), 1);
  EXPECT_NE(out.str().find("saw admob, videonet"), std::string::npos) << out.str();
  ads.video_network().hide_banner();
  EXPECT_EQ(run("expect-banner admob\n"), 0) << out.str();
}

TEST_F(ConsoleCommandsTest, ExpectCallsCountsFromTheStartOrTheLastReset) {
  ads.applovin().preload_interstitial();
  ads.applovin().preload_interstitial();
  ads.chartboost().cache_interstitial(sdk::ChartboostLocation::GameLoopEnd);
  // A name with a location counts only the calls for that location: GameLoopEnd has 1 and Default
  // has 0. A call that was never made counts as 0 and is not an error.
  EXPECT_EQ(run("expect-calls applovin preload_interstitial 2\n"
                "expect-calls chartboost cache_interstitial:GameLoopEnd 1\n"
                "expect-calls chartboost cache_interstitial:Default 0\n"),
            0)
      << out.str();
  // The count must be exact: 2 calls do not satisfy an expected 1, and the message lists what was
  // counted.
  EXPECT_EQ(run("expect-calls applovin preload_interstitial 1\n"), 1);
  EXPECT_NE(out.str().find("saw 2 (preload_interstitial 2)"), std::string::npos) << out.str();
  EXPECT_EQ(run("reset-calls\nexpect-calls applovin preload_interstitial 0\n"), 0) << out.str();
}

// Writes each callback down as one line of text, so that a test can compare kind, location, reward
// and order in a single check.
struct ChartboostRecorder : sdk::ChartboostListener {
  std::vector<std::string> events;
  void did_display_interstitial(sdk::ChartboostLocation l) override {
    events.push_back("display " + std::string(sdk::to_string(l)));
  }
  void did_complete_rewarded_video(sdk::ChartboostLocation l, int reward) override {
    events.push_back("complete " + std::string(sdk::to_string(l)) + " " + std::to_string(reward));
  }
};

TEST_F(ConsoleCommandsTest, AdEventsReachTheGamesListeners) {
  ChartboostRecorder recorder;
  ads.chartboost().add_listener(recorder);
  // Without a location the event goes out for Default, and the completed video carries a reward of
  // 1 although the script names none.
  EXPECT_EQ(run("ad-event chartboost didDisplayInterstitial\n"
                "ad-event chartboost didCompleteRewardedVideo MainMenuEnd\n"),
            0)
      << out.str();
  // The recorder is a local while the host lives on until the fixture ends, so it must be taken
  // off the list before it goes out of scope.
  ads.chartboost().remove_listener(recorder);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"display Default", "complete MainMenuEnd 1"}));

  // The scripted event reaches this ad through its own events, so the handler must be set before
  // the script runs. The ad is held here while that happens.
  auto ad = ads.admob().create_interstitial("ca-app-pub-1/2");
  int closed = 0;
  ad->events.closed = [&] { ++closed; };
  EXPECT_EQ(run("ad-event admob interstitial-closed\n"), 0) << out.str();
  EXPECT_EQ(closed, 1);

  // The event name is a known one, but there is no listener to receive it, so the result is 1 and
  // not the 2 of a malformed line.
  EXPECT_EQ(run("ad-event applovin REWARDAPPROVEDINFO\n"), 1);
  EXPECT_NE(out.str().find("AppLovin listener"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace skycar
