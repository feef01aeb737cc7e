/*
 * Serves made-up answers for the ad id list and checks what reaches the store, the log and the ad
 * manager. Most tests call download(), which registers the body, builds the keeper and runs three
 * frames; tests that need an error status or a broken connection register the route themselves and
 * then build and step in the same order. Loops over cases call fresh() first, so that neither the
 * store nor the log of one case can satisfy the next.
 */
#include "ads/ad_ids_constants.hpp"
#include "ads_fixture.hpp"

namespace skycar::testing {
namespace {

using K = AdIdsConstants;

TEST_F(AdsTest, WrappedListStoresThisAppsRecordAndShowsABannerTwoSecondsLater) {
  PlainIds mine;
  download(server_list({server_record("com.other.game", PlainIds{"1111111"}),
                        server_record(kPackage, mine,
                                      R"("isStaticAdPeriorityMatters":true,)"
                                      R"("StaticAdPeriority":"Unity")")}));
  EXPECT_EQ(manager().jsonAdIdsForGames.size(), 2u);
  EXPECT_EQ(stored("BundleId"), kPackage);
  EXPECT_EQ(stored("UnityAdIds"), mine.unity);
  EXPECT_EQ(stored("AdmobBannerAdIds"), mine.banner);
  EXPECT_EQ(stored("AdmobInsterstitialAdIds"), mine.interstitial);
  EXPECT_EQ(stored("AdmobRewardedAdIds"), mine.rewarded);
  // The record's member is AdmobAppId, but the store key ends in s.
  EXPECT_EQ(stored("AdmobAppIds"), mine.app);
  // The default of -1 keeps an absent key apart from a stored 0 or 1.
  EXPECT_EQ(store.get_int("isStaticAdPeriorityMatters", -1), 1);
  EXPECT_EQ(store.get_int("doesIdsUpdated", 0), 1);
  // The networks are configured from the store.
  EXPECT_EQ(manager().admobAdsManager->banner_id, mine.banner);
  EXPECT_EQ(manager().unityAdsManger->androidGameId, mine.unity);
  EXPECT_EQ(manager().admobAdsManager->app_id, mine.app);
  EXPECT_TRUE(manager().isStaticAdPeriorityMatters);
  EXPECT_EQ(manager().staticAdPeriority[0], AdPeriority::Unity);
  EXPECT_TRUE(manager().adsContainer->active_self());

  // The first banner turn is the video network's.
  run_seconds(1.9);
  // 1.9 s after the download's frames is still too early; the next 0.2 s brings the wait to 2.1 s,
  // past the two-second mark.
  EXPECT_FALSE(ads().video_network().banner_visible());
  run_seconds(0.2);
  EXPECT_TRUE(ads().video_network().banner_visible());
}

TEST_F(AdsTest, ResponsesThatCannotBeCutStoreNothingAndLogNothing) {
  const std::string mine = server_record(kPackage);
  const char* const kBodies[] = {
      "",                           // empty
      "no braces at all",           // no '}'
      "{\"AdIds\":[",               // opening only
      "[{\"BundleId\":\"x\"},",     // an array: the first record is taken for the wrapper
      "{\"a\":[{\"b\":{\"c\":1}}",  // more records opened than closed
      "{\"a\":[{ not json }]}",     // a record that is not a JSON object
  };
  for (const char* body : kBodies) {
    fresh();
    http.serve(kAdIdsUrl, 200, body);
    build_keeper();
    step(3);
    // stored() answers <absent> for a key that was never written, so this also rules out the empty
    // string that a failed download leaves behind.
    EXPECT_EQ(stored("BundleId"), "<absent>") << body;
    EXPECT_FALSE(has_log("Error Found While Downloading Ids.")) << body;
  }
  // A top-level array of records, this app's first, is mis-split and rejected.
  fresh();
  download("[" + mine + "," + server_record("com.other.game") + "]");
  EXPECT_EQ(stored("BundleId"), "<absent>");
}

TEST_F(AdsTest, AnUnreadableRecordOrAnOverlongListStoresNothingAndSaysWhy) {
  struct Case {
    std::string body;
    const char* says;
  };
  std::string bad_number = server_record(kPackage);
  // size() - 1 is the place of the closing brace, so the member lands inside the object. 1e400 is
  // well-formed JSON but beyond the range of a double, about 1.8e308, which makes this app's own
  // record unreadable.
  bad_number.insert(bad_number.size() - 1, R"(,"Extra":1e400)");
  std::vector<std::string> many(kMaxAdIdRecords + 1, server_record("com.other.game"));
  many.back() = server_record(kPackage);
  // Braces nested 60000 deep run into the same limit as a flat list that is too long.
  const Case kCases[] = {
      {server_list({server_record("com.other.game"), bad_number}), "record 2 of 2 is unreadable"},
      {server_list(many), "more than 1024 records"},
      {std::string(60000, '{') + std::string(60000, '}'), "more than 1024 records"},
      // Past a megabyte the list is not even downloaded: reading it would hold up the frame.
      {server_list({server_record(kPackage, {}, R"("Pad":")" + std::string(1 << 20, 'x') + "\"")}),
       "Ad ids download failed: too large"},
  };
  for (const Case& c : kCases) {
    fresh();
    download(c.body);
    EXPECT_EQ(stored("UnityAdIds"), "<absent>") << c.says;
    EXPECT_TRUE(has_log(c.says)) << c.says;
    EXPECT_TRUE(manager().jsonAdIdsForGames.size() <= kMaxAdIdRecords) << c.says;
  }
}

TEST_F(AdsTest, TheLastMatchingRecordWins) {
  // Both records carry this app's bundle id, and the later Unity id, 2222222, replaces the first.
  download(server_list({server_record(kPackage, PlainIds{"1111111"}),
                        server_record(kPackage, PlainIds{"2222222"})}));
  EXPECT_EQ(stored("UnityAdIds"), "2222222");
}

TEST_F(AdsTest, OnlyTheExactPriorityTextUnityPutsTheVideoNetworkFirst) {
  struct Case {
    const char* text;
    AdPeriority first;
  };
  // Only the first text puts Unity in front: the comparison minds case, and an empty text gives
  // AdMob.
  for (Case c : {Case{"Unity", AdPeriority::Unity}, Case{"unity", AdPeriority::Admob},
                 Case{"Admob", AdPeriority::Admob}, Case{"", AdPeriority::Admob}}) {
    fresh();
    std::string fields =
        std::string(R"("isBannerAdPeriorityMatters":true,"BannerAdPeriority":")") + c.text +
        R"(","isRewardedAdPeriorityMatters":true,"RewardedAdPeriority":")" + c.text + "\"";
    download(server_list({server_record(kPackage, {}, fields)}));
    // The record has no member of this name; the key still receives the text given for the other
    // priorities.
    EXPECT_EQ(stored("VideoAdPeriority"), c.text);
    EXPECT_EQ(manager().bannerAdPeriority[0], c.first) << c.text;
    EXPECT_EQ(manager().rewardedAdPeriority[0], c.first) << c.text;
    EXPECT_FALSE(manager().isStaticAdPeriorityMatters);
    EXPECT_EQ(manager().staticAdPeriority[0], AdPeriority::Admob);  // not mattering: kept
  }
}

TEST_F(AdsTest, ARecordWithABadIdStoresNothingAndNamesTheField) {
  struct Case {
    const char* field;
    const char* value;  // nullptr: the member is left out
    const char* says;
  };
  const Case kCases[] = {
      {"AdmobBannerAdIds", "ca-app-pub-12345", "AdmobBannerAdIds is malformed"},  // no '/'
      {"AdmobBannerAdIds", "ca-app-pub-12x45/77", "AdmobBannerAdIds is malformed"},
      {"AdmobAppId", "ca-app-pub-1234/5678", "AdmobAppId is malformed"},  // '/' in an app id
      {"UnityAdIds", "123", "UnityAdIds is malformed"},                   // too short
      {"AdmobRewardedAdIds", nullptr, "AdmobRewardedAdIds is missing"},
  };
  for (const Case& c : kCases) {
    fresh();
    // Starts from a valid record and spoils one member, so the message can only come from that
    // one.
    auto record = nlohmann::json::parse(server_record(kPackage));
    if (c.value) {
      // Goes in as it stands, without the scrambling server_record() gives its ids.
      record[c.field] = c.value;
    } else {
      record.erase(c.field);
    }
    download(server_list({record.dump()}));
    EXPECT_EQ(stored("BundleId"), "<absent>") << c.says;
    // In four of the five cases the Unity id itself is fine, so one bad id holds back the good
    // ones as well.
    EXPECT_EQ(stored("UnityAdIds"), "<absent>") << c.says;
    EXPECT_TRUE(has_log(c.says)) << c.says;
    EXPECT_TRUE(has_log("Error Found While Downloading Ids.")) << c.says;
  }
}

TEST_F(AdsTest, AFailedDownloadClearsTheBundleIdAndLogsWhy) {
  // An id from an earlier run, so that clearing shows: the key must end up empty, not absent.
  store.set_string("BundleId", kPackage);
  http.serve(kAdIdsUrl, 500, "");
  build_keeper();
  step(3);
  EXPECT_EQ(stored("BundleId"), "");
  EXPECT_TRUE(has_log("HTTP 500"));
  // An emptied bundle id no longer matches the package, so the ids count as not found.
  EXPECT_FALSE(manager().IdsFoundCheck());

  fresh();
  http.fail(kAdIdsUrl, "connection refused");
  build_keeper();
  step(3);
  EXPECT_TRUE(has_log("connection refused"));
}

TEST_F(AdsTest, OfflineAtStartNothingIsAskedForOrLogged) {
  network.set_online(false);
  download(server_list({server_record(kPackage)}));
  EXPECT_TRUE(http.requested().empty() ||
              std::find(http.requested().begin(), http.requested().end(), kAdIdsUrl) ==
                  http.requested().end());
  EXPECT_EQ(stored("BundleId"), "<absent>");
  EXPECT_FALSE(has_log("Error Found While Downloading Ids."));
}

TEST_F(AdsTest, AnotherAppsRecordOnlyLogsTheError) {
  download(server_list({server_record("com.other.game")}));
  EXPECT_EQ(stored("BundleId"), "<absent>");
  EXPECT_TRUE(has_log("Error Found While Downloading Ids."));
  EXPECT_EQ(manager().admobAdsManager->banner(), nullptr);
  EXPECT_FALSE(manager().adsContainer->active_self());
}

TEST_F(AdsTest, TheIdsContainerReadsTheRemotePrioritiesOnlyWhenOnline) {
  remote->set_for_test({{"AdPriority0", 3}, {"AdPriority1", 1}, {"CB_promotion", true}});
  build_keeper();
  EXPECT_EQ(shared().AdPriority[0], 3);
  EXPECT_EQ(shared().AdPriority[2], 2);  // absent: its default
  EXPECT_TRUE(shared().CB_Promotion);

  fresh();
  network.set_online(false);
  // Set after fresh(), because fresh() goes through install(), which replaces the remote settings
  // with an empty set.
  remote->set_for_test({{"AdPriority0", 3}, {"CB_promotion", true}});
  build_keeper();
  // The remote value 3 is there but not read, so the entry stays at 0.
  EXPECT_EQ(shared().AdPriority[0], 0);
  EXPECT_FALSE(shared().CB_Promotion);
}

}  // namespace
}  // namespace skycar::testing
