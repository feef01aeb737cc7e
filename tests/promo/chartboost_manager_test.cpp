/*
 * Runs the promotion against an in-memory HTTP client: a test serves a descriptor and pictures,
 * steps frames, then checks the link, the picture, the backdrop, the requests and the log. The
 * descriptor decides which of two games is promoted, and the hook panel can ask for a picture
 * before that choice is made. The first game's picture is red and the second's blue, so one colour
 * value tells which was drawn. Answers must be served before the frames that fetch them. The last
 * test checks the retry delays alone, without a world.
 */
#include "promo/chartboost_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_query.hpp"
#include "promo/retry_backoff.hpp"
#include "promo_fixture.hpp"

namespace skycar::testing {
namespace {

const std::string kPromoted = "market://details?id=com.maker.promoted";
const std::string kAlternate = "market://details?id=com.maker.alternate";

// The id member goes in front of the other members, so it must bring its own trailing comma. An
// empty string gives a valid descriptor with no id at all.
std::string descriptor(const std::string& id_member) {
  return "{" + id_member + R"("Gameurl1":")" + kPromoted + R"(","Gameurl2":")" + kAlternate +
         R"(","Other":1})";
}

class ChartboostTest : public PromoTest {
 protected:
  // Both pictures are good by default. A test that needs a failing one serves the same address
  // again, and the later answer replaces this one.
  ChartboostTest() : manager(make_promotion()) {
    http.serve(kImage1Url, 200, png_bytes(4, 2, {200, 10, 10}));
    http.serve(kImage2Url, 200, png_bytes(2, 4, {10, 10, 200}));
  }

  // The first pixel of the promotion's picture, red or blue.
  int red_of_picture() { return manager.ChartboostImage->texture().rgba.at(0); }

  ChartboostManager& manager;
};

struct DescriptorCase {
  const char* name;
  std::string body;
  // Text that some logged line must contain.
  const char* log;
  bool first_image;
  // Points at kPromoted or kAlternate, which outlive the cases.
  const std::string* link;
};

class Descriptor : public ChartboostTest, public ::testing::WithParamInterface<DescriptorCase> {};

TEST_P(Descriptor, ChoosesTheGameAndShowsItsPictureByItself) {
  const DescriptorCase& c = GetParam();
  http.serve(kDescriptorUrl, 200, c.body);
  // Enough frames for the descriptor to arrive and for the picture it selects to be fetched after
  // it.
  step(4);
  EXPECT_TRUE(has_log(c.log));
  EXPECT_EQ(manager.firstChartboostImageFlag, c.first_image);
  EXPECT_EQ(manager.GameURL, *c.link);
  EXPECT_TRUE(has_log("Chartboost url " + *c.link));
  // Only the chosen picture may be requested. Fetching both would still show the right one, so the
  // counts are needed to notice it.
  EXPECT_EQ(requests_of(kImage1Url), c.first_image ? 1 : 0);
  EXPECT_EQ(requests_of(kImage2Url), c.first_image ? 0 : 1);
  EXPECT_TRUE(manager.isImageDownloaded);
  EXPECT_EQ(red_of_picture() > 100, c.first_image);
  EXPECT_TRUE(active("ChartboostBg")) << "shown without anyone asking";
}

// When the id equals this app's own, the app would be promoting itself, so the second game is
// taken. A missing id counts as different. The last case has the app's own id under a name with a
// small f, which is not recognised, so it ends like the missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Descriptor,
    ::testing::Values(DescriptorCase{"own_id_promotes_the_alternate",
                                     descriptor(R"("FirstGameBundleID":"com.skycar.flyingcar",)"),
                                     "Both ids are same", false, &kAlternate},
                      DescriptorCase{"missing_id_promotes_the_first", descriptor(""),
                                     "Both ids are different", true, &kPromoted},
                      DescriptorCase{"other_id_promotes_the_first",
                                     descriptor(R"("FirstGameBundleID":"com.maker.promoted",)"),
                                     "Both ids are different", true, &kPromoted},
                      DescriptorCase{"id_names_match_exactly",
                                     descriptor(R"("firstGameBundleID":"com.skycar.flyingcar",)"),
                                     "Both ids are different", true, &kPromoted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartboostTest, TheDescriptorLinesAreLogged) {
  http.serve(kDescriptorUrl, 200, descriptor(R"("FirstGameBundleID":"com.maker.promoted",)"));
  step(4);
  EXPECT_TRUE(has_log("Download File Data process : {"));
  EXPECT_TRUE(has_log(std::string(" And www is : ") + kDescriptorUrl));
  EXPECT_TRUE(has_log("File Read Successfully from server"));
  // The two literals join into one string, so both ids must stand in the same log line.
  EXPECT_TRUE(
      has_log("Application bundle id com.skycar.flyingcar Server bundle id "
              "com.maker.promoted"));
}

TEST_F(ChartboostTest, ShowingThePanelAgainShowsTheBackdropWithNoNewDownload) {
  // Without an id the first game is chosen, the same picture the panel asks for, so a single
  // request serves both.
  http.serve(kDescriptorUrl, 200, descriptor(""));
  GameObject& panel = make_hook_panel();
  step(4);
  ASSERT_TRUE(active("ChartboostBg"));
  ASSERT_EQ(ui::click_button(world(), "btnPromotionClose"), ui::ClickOutcome::Clicked);
  EXPECT_FALSE(active("ChartboostBg"));
  panel.set_active(false);
  step();
  panel.set_active(true);
  // Checked before any frame runs: the picture is already there, so the backdrop must not wait for
  // a download.
  EXPECT_TRUE(active("ChartboostBg")) << "at once";
  step(4);
  EXPECT_EQ(requests_of(kImage1Url), 1);
  EXPECT_EQ(requests_of(kDescriptorUrl), 1);
}

// Sees whether the backdrop was still up when the store was asked to open.
class BackdropWatchingOpener : public UrlOpener {
 public:
  explicit BackdropWatchingOpener(World& w) : world_(w) {}
  bool open(std::string_view url) override {
    // Looked up during the call, because after the click the backdrop is down whichever came
    // first. A backdrop that cannot be found counts as not up.
    GameObject* bg = world_.find_object("ChartboostBg");
    opened.push_back({std::string(url), bg && bg->active_in_hierarchy()});
    return true;
  }
  struct Opened {
    std::string url;
    bool backdrop_up;
  };
  std::vector<Opened> opened;

 private:
  World& world_;
};

TEST_F(ChartboostTest, TheStoreButtonClosesTheBackdropBeforeOpeningTheLink) {
  BackdropWatchingOpener opener(world());
  // Provided before the click, so that the store button reaches this opener and not the fixture's
  // recording one.
  world().provide<UrlOpener>(opener);
  http.serve(kDescriptorUrl, 200, descriptor(R"("FirstGameBundleID":"com.skycar.flyingcar",)"));
  step(4);
  ASSERT_TRUE(active("ChartboostBg"));
  ASSERT_EQ(ui::click_button(world(), "btnPromotionStore"), ui::ClickOutcome::Clicked);
  // Stops the test here if nothing was opened, since the next lines read the first entry.
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].url, kAlternate);
  EXPECT_FALSE(opener.opened[0].backdrop_up);
  EXPECT_FALSE(active("ChartboostBg"));
}

TEST_F(ChartboostTest, AskedBeforeTheDescriptorTheLastChoiceWins) {
  http.serve(kDescriptorUrl, 200, descriptor(R"("FirstGameBundleID":"com.skycar.flyingcar",)"));
  make_hook_panel();  // asks at once, for the promoted game's picture
  EXPECT_EQ(requests_of(kImage1Url), 1);
  step(6);
  EXPECT_EQ(manager.GameURL, kAlternate);
  // The blue picture has a red value of 10. If the early request for the red one had the last
  // word, this would be about 200 beside the alternate's link.
  EXPECT_LT(red_of_picture(), 100) << "the picture matches the link";
  EXPECT_TRUE(active("ChartboostBg"));
}

TEST_F(ChartboostTest, ARetryDueAfterThePictureCameDoesNotBringBackAClosedPromotion) {
  http.serve(kImage1Url, 404, "");
  http.serve(kDescriptorUrl, 200, descriptor(R"("FirstGameBundleID":"com.skycar.flyingcar",)"));
  make_hook_panel();  // the promoted game's picture fails before the descriptor picks the other
  step(6);
  ASSERT_TRUE(active("ChartboostBg"));
  ASSERT_EQ(ui::click_button(world(), "btnPromotionClose"), ui::ClickOutcome::Clicked);
  // Runs past the first retry delay of 1 s. The other picture has come by then, so the pending
  // retry must be dropped, which the single request below confirms.
  run_seconds(3);
  EXPECT_FALSE(active("ChartboostBg"));
  EXPECT_EQ(requests_of(kImage1Url), 1);
}

TEST_F(ChartboostTest, AFailedDescriptorLeavesThePromotionToTheHookWithTheSceneLink) {
  http.fail(kDescriptorUrl, "connection refused");
  // Set before the first frame, so a failed descriptor has the chance to overwrite it and must
  // not.
  manager.GameURL = "https://games.test/scene-link";
  step(4);
  EXPECT_TRUE(has_log("connection refused"));
  EXPECT_EQ(requests_of(kImage1Url) + requests_of(kImage2Url), 0);
  EXPECT_FALSE(active("ChartboostBg"));
  make_hook_panel();
  step(3);
  EXPECT_TRUE(active("ChartboostBg"));
  // With no descriptor to choose, the hook falls back to the first picture, the red one.
  EXPECT_GT(red_of_picture(), 100);
  EXPECT_EQ(manager.GameURL, "https://games.test/scene-link");
}

TEST_F(ChartboostTest, ADescriptorThatIsNotAnObjectDownloadsNoPicture) {
  // Valid JSON, but an array that merely holds the member's name as text. It counts as read, yet
  // the ids are never compared.
  http.serve(kDescriptorUrl, 200, R"(["FirstGameBundleID"])");
  step(4);
  EXPECT_TRUE(has_log("File Read Successfully from server"));
  EXPECT_FALSE(has_log("Application bundle id"));
  EXPECT_EQ(requests_of(kImage1Url) + requests_of(kImage2Url), 0);
}

TEST_F(ChartboostTest, ADescriptorNestedPastTheLimitIsRefusedUnbuilt) {
  // Half a million opening brackets, 524288, against a limit of 64 levels. The id in front of them
  // is well formed, but the whole descriptor is refused, so it is not used either.
  http.serve(kDescriptorUrl, 200,
             R"({"FirstGameBundleID":"x","Gameurl1":)" + std::string(1 << 19, '[') + "}");
  step(4);
  EXPECT_TRUE(has_log("nested deeper than 64 levels"));
  EXPECT_FALSE(has_log("Application bundle id"));
  EXPECT_EQ(requests_of(kImage1Url) + requests_of(kImage2Url), 0);
}

TEST_F(ChartboostTest, OfflineNothingIsAskedForAndNothingShows) {
  network.set_online(false);
  http.serve(kDescriptorUrl, 200, descriptor(""));
  make_hook_panel();
  step(4);
  EXPECT_TRUE(has_log("internet is not available"));
  // Covers the descriptor as well as the pictures: neither the manager nor the hook may send a
  // request.
  EXPECT_TRUE(http.requested().empty());
  EXPECT_FALSE(active("ChartboostBg"));
}

TEST_F(ChartboostTest, APictureThatDoesNotDecodeKeepsTheWidgetAndIsTriedAgain) {
  http.serve(kDescriptorUrl, 200, descriptor(""));
  // The PNG signature is intact and only the data after it is bad, so the failure comes from
  // decoding and not from recognising the format. Status 200 does not make it a success: it is
  // retried like a failed download.
  http.serve(kImage1Url, 200, "\x89PNG\r\n\x1a\n broken");
  step(4);
  EXPECT_FALSE(manager.ChartboostImage->has_texture());
  EXPECT_FALSE(manager.isImageDownloaded);
  EXPECT_FALSE(active("ChartboostBg"));
  EXPECT_TRUE(has_log("undecodable image"));
  http.serve(kImage1Url, 200, png_bytes(4, 2, {200, 10, 10}));
  // Just over the first retry delay of 1 s, leaving time for the good picture to be fetched and
  // shown.
  run_seconds(1.1);
  EXPECT_TRUE(active("ChartboostBg"));
  EXPECT_EQ(requests_of(kImage1Url), 2);
}

TEST_F(ChartboostTest, AFailingPictureIsRetriedAfterGrowingDelaysAndThenLeftAlone) {
  http.serve(kDescriptorUrl, 200, descriptor(""));
  http.serve(kImage1Url, 404, "");
  std::vector<double> asked_at;
  int seen = 0;
  // The five delays add up to 31 s. A seventh try after a further doubling to 32 s would fall near
  // 63 s, so 120 s is long enough to see that none comes.
  while (world().time().unscaled_time() < 120) {
    step();
    if (requests_of(kImage1Url) > seen) {
      seen = requests_of(kImage1Url);
      asked_at.push_back(world().time().unscaled_time());
    }
  }
  ASSERT_EQ(asked_at.size(), 6u) << "six tries in all";
  std::vector<double> gaps;
  // Six request times give five gaps, one for each entry in the expected list.
  for (std::size_t k = 1; k < asked_at.size(); ++k) gaps.push_back(asked_at[k] - asked_at[k - 1]);
  const double expected[] = {1, 2, 4, 8, 16};
  for (std::size_t k = 0; k < gaps.size(); ++k)
    EXPECT_NEAR(gaps[k], expected[k], 0.1) << "before try " << k + 2;
  EXPECT_EQ(log_count("Download failed"), 6u);
  EXPECT_TRUE(has_log("no more tries"));

  make_hook_panel();  // asking again does not start the hammering over
  run_seconds(5);
  EXPECT_EQ(requests_of(kImage1Url), 6);
}

TEST_F(ChartboostTest, AskingWhileAPictureIsOnItsWayStartsNoSecondDownload) {
  http.serve(kDescriptorUrl, 404, "");
  GameObject& panel = make_hook_panel();
  // Hiding and showing the panel asks a second time and the direct call below a third, all before
  // a frame has run and so while the first download is pending.
  panel.set_active(false);
  panel.set_active(true);
  manager.showchartBoost();
  step(3);
  EXPECT_EQ(requests_of(kImage1Url), 1);
  EXPECT_TRUE(active("ChartboostBg"));
}

struct BackoffCase {
  double first, longest;
  int tries;
  // What successive calls to failed() return: the wait before the next try, or nullopt when no try
  // is left.
  std::vector<std::optional<double>> delays;
};

TEST(RetryBackoff, DoublesUpToTheLongestAndStopsAfterTheLastTry) {
  // The count of tries includes the first one, so 6 tries give five delays. In the third case 0.5,
  // 1 and 2 would be followed by 4, which is cut to the longest, 3. With a single try the first
  // failure already ends it.
  const BackoffCase cases[] = {
      {1, 64, 6, {1, 2, 4, 8, 16, std::nullopt, std::nullopt}},
      {1, 64, 10, {1, 2, 4, 8, 16, 32, 64, 64, 64, std::nullopt}},
      {0.5, 3, 5, {0.5, 1, 2, 3, std::nullopt}},
      {1, 64, 1, {std::nullopt}},
  };
  for (const BackoffCase& c : cases) {
    promo::RetryBackoff backoff(c.first, c.longest, c.tries);
    std::vector<std::optional<double>> seen;
    // The first case calls once more after the end, to check that an exhausted backoff keeps
    // returning nullopt.
    for (std::size_t k = 0; k < c.delays.size(); ++k) seen.push_back(backoff.failed());
    EXPECT_EQ(seen, c.delays) << c.tries << " tries";
    EXPECT_TRUE(backoff.exhausted());
  }
}

}  // namespace
}  // namespace skycar::testing
