/*
 * Drives the carousel of promoted games through simulated time and served answers. Showing the
 * icons starts a chain of timed steps, each of which changes the visible icon and the link that a
 * press opens. Separately, a downloaded record can replace the configured links and downloaded
 * pictures can fill the icon widgets. Answers are served before the frames that fetch them, and
 * failed or unusable ones must leave the earlier link or picture in place.
 */
#include "promo/json_parsing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_query.hpp"
#include "promo_fixture.hpp"

namespace skycar::testing {
namespace {

class JsonParsingTest : public PromoTest {
 protected:
  JsonParsingTest() : carousel(make_carousel()) {}

  // The index of the one icon widget shown, -1 when none or several are.
  int shown_icon() {
    // Holds -1 until a shown widget is found. A second one ends the search with -1 too, so a step
    // that forgets to hide the previous icon fails the test.
    int shown = -1;
    for (std::size_t k = 0; k < carousel.GameImageArray.size(); ++k) {
      if (!carousel.GameImageArray[k]->game_object().active_self()) continue;
      if (shown != -1) return -1;
      shown = static_cast<int>(k);
    }
    return shown;
  }
  // In game order, the same order as kConfigured and the expected lists of the record cases.
  std::vector<std::string> links() {
    return {carousel.Game1UrlWithoutInternet, carousel.Game2UrlWithoutInternet,
            carousel.Game3UrlWithoutInternet, carousel.Game4UrlWithoutInternet,
            carousel.Game5UrlWithoutInternet};
  }

  JsonParsing& carousel;
};

TEST_F(JsonParsingTest, TheCarouselShowsGamesOneTwoThreeAndOneAgainEveryFourSeconds) {
  step();
  carousel.showIcons();
  EXPECT_TRUE(active("IconObject"));
  struct Step {
    // Seconds since the icons were shown.
    double at;
    int icon;
    const char* link;
  };
  const Step steps[] = {{0, 0, "https://games.test/game1"},
                        {4, 1, "https://games.test/game2"},
                        {8, 2, "https://games.test/game3"},
                        {12, 0, "https://games.test/game1"}};
  const double shown_at = world().time().time();
  // Runs to a time counted from the start and not for a length of time, so the small overshoot of
  // each run does not add up over the 12 s.
  auto run_until = [&](double t) {
    while (world().time().time() < shown_at + t) step();
  };
  for (const Step& s : steps) {
    if (s.at > 0) {
      // Looks 0.05 s before and after each change, which pins it to 4 s. For the second game that
      // means 3.95 s and 4.05 s.
      run_until(s.at - 0.05);
      EXPECT_NE(shown_icon(), s.icon) << "not yet at " << s.at << " s";
    }
    run_until(s.at + 0.05);
    EXPECT_EQ(shown_icon(), s.icon) << "at " << s.at << " s";
    EXPECT_EQ(carousel.GenaricURL, s.link) << "at " << s.at << " s";
  }
}

TEST_F(JsonParsingTest, PressingTheIconOnTheThirdGameOpensTheThirdLink) {
  step();
  carousel.showIcons();
  // Two changes of 4 s have passed, so the third game is showing.
  run_seconds(8.1);
  ASSERT_EQ(ui::click_button(world(), "btnPromotedGame"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"https://games.test/game3"});
  EXPECT_TRUE(has_log("GenaricURLhttps://games.test/game3"));
}

TEST_F(JsonParsingTest, ShowingAgainRestartsTheOneChainAndHidingStopsIt) {
  step();
  carousel.showIcons();
  run_seconds(2);
  carousel.showIcons();  // at 2 s: game 1 again, game 2 due at 6 s, not at 4 s
  // Now at 4.5 s. Had the first chain survived the second call, it would have moved to game 2 at 4
  // s.
  run_seconds(2.5);
  EXPECT_EQ(shown_icon(), 0);
  run_seconds(2);
  EXPECT_EQ(shown_icon(), 1);
  // Now at 6.5 s. A leftover chain would have logged this step a second time.
  EXPECT_EQ(log_count("ChangeGame2"), 1u);

  carousel.HideIcons();
  EXPECT_FALSE(active("IconObject"));
  // Game 3 would have been due at 10 s, and this runs on to 26.5 s.
  run_seconds(20);
  EXPECT_EQ(log_count("ChangeGame3"), 0u) << "no step runs behind the hidden icons";
}

TEST_F(JsonParsingTest, StepsFourAndFiveLeadBackToTheFirstGame) {
  step();
  // Called directly, because the normal round goes from the third game back to the first and does
  // not reach this step.
  carousel.ChangeGame4();
  EXPECT_EQ(shown_icon(), 3);
  EXPECT_EQ(carousel.GenaricURL, "https://games.test/game4");
  run_seconds(4.1);
  EXPECT_EQ(shown_icon(), 4);
  EXPECT_EQ(carousel.GenaricURL, "https://games.test/game5");
  run_seconds(4);
  EXPECT_EQ(shown_icon(), 0);
}

TEST_F(JsonParsingTest, OfflineNothingIsDownloadedOrShown) {
  network.set_online(false);
  step(3);
  carousel.showIcons();
  EXPECT_FALSE(active("IconObject"));
  EXPECT_TRUE(http.requested().empty());
  EXPECT_TRUE(has_log("internet is not available for images downloading"));
}

struct RecordCase {
  const char* name;
  int status;
  std::string body;
  // All five links expected afterwards, including those that the record must leave alone.
  std::vector<std::string> links;
};

class LinkRecord : public JsonParsingTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(LinkRecord, ReplacesTheFirstFourLinks) {
  http.serve(kLinksUrl, GetParam().status, GetParam().body);
  step(3);
  EXPECT_EQ(links(), GetParam().links);
}

// The links the fixture sets up, expected unchanged whenever the record cannot be used.
const std::vector<std::string> kConfigured = {
    "https://games.test/game1", "https://games.test/game2", "https://games.test/game3",
    "https://games.test/game4", "https://games.test/game5"};

// The fifth link stays even when the record names one. Each link is replaced on its own: in the
// second case three names differ by a letter's case or a trailing space, yet the fourth still
// applies. The last case has a usable body, but status 500 rules it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRecord,
    ::testing::Values(
        RecordCase{"all_four",
                   200,
                   R"({"Gameurl1":"market://details?id=a","Gameurl2":"market://details?id=b",
                       "Gameurl3":"market://details?id=c","Gameurl4":"market://details?id=d",
                       "Gameurl5":"market://details?id=e"})",
                   {"market://details?id=a", "market://details?id=b", "market://details?id=c",
                    "market://details?id=d", "https://games.test/game5"}},
        RecordCase{"names_match_exactly",
                   200,
                   R"({"gameurl1":"x","GameUrl2":"x","Gameurl3 ":"x","Gameurl4":"market://d"})",
                   {"https://games.test/game1", "https://games.test/game2",
                    "https://games.test/game3", "market://d", "https://games.test/game5"}},
        RecordCase{"not_text_keeps_the_link", 200, R"({"Gameurl1":7,"Gameurl2":null})",
                   kConfigured},
        RecordCase{"not_an_object", 200, R"(["Gameurl1","x"])", kConfigured},
        RecordCase{"not_json", 200, "<html>moved</html>", kConfigured},
        RecordCase{"http_error", 500, R"({"Gameurl1":"x"})", kConfigured}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonParsingTest, IconsAreDrawnFromTheirDownloadsAndABadOneKeepsItsWidget) {
  http.serve(kIconUrls[0], 200, png_bytes(4, 4, {255, 0, 0}));
  http.serve(kIconUrls[1], 200, "not a picture");
  http.serve(kIconUrls[2], 200, jpeg_bytes(8, 6, {0, 0, 255}));
  step(6);
  const auto& icons = carousel.GameImageArray;
  EXPECT_EQ(icons[0]->texture().width, 4);
  // PNG keeps colours exactly, so the value can be compared directly. The JPEG below is lossy and
  // only has to be strongly blue.
  EXPECT_EQ(icons[0]->texture().rgba[0], 255);
  EXPECT_FALSE(icons[1]->has_texture()) << "left as it was";
  EXPECT_TRUE(has_log("not a PNG or JPEG image"));
  EXPECT_EQ(icons[2]->texture().width, 8);
  EXPECT_GT(icons[2]->texture().rgba[2], 200);
  // Counts finished transfers, so the second icon is included although its bytes are not a
  // picture.
  EXPECT_EQ(log_count("Download Succeed"), 3u);
}

TEST_F(JsonParsingTest, IconsLargerThanAWidgetShowsAreRefusedFromTheirHeader) {
  // The limit of 2048 is itself allowed and applies to width and height alike: 2049 is refused on
  // either side, even though these pictures hold few pixels.
  http.serve(kIconUrls[0], 200, png_bytes(2048, 2, {1, 2, 3}));
  http.serve(kIconUrls[1], 200, png_bytes(2049, 2, {1, 2, 3}));
  http.serve(kIconUrls[2], 200, jpeg_bytes(2, 2049, {1, 2, 3}));
  step(6);
  EXPECT_EQ(carousel.GameImageArray[0]->texture().width, 2048);
  EXPECT_FALSE(carousel.GameImageArray[1]->has_texture());
  EXPECT_FALSE(carousel.GameImageArray[2]->has_texture());
  EXPECT_TRUE(has_log("image of 2049x2 is larger than 2048 pixels a side"));
  EXPECT_TRUE(has_log("image of 2x2049 is larger than 2048 pixels a side"));
}

TEST_F(JsonParsingTest, AFailedIconLeavesItsPictureAndTheNextOneStillComes) {
  // The third icon gets no answer in this round, which accounts for one of the failures counted at
  // the end.
  http.serve(kIconUrls[0], 200, png_bytes(2, 2, {0, 255, 0}));
  http.serve(kIconUrls[1], 200, png_bytes(2, 2, {0, 255, 0}));
  step(6);
  http.serve(kIconUrls[0], 404, "");
  // An empty body counts as a failed download even with status 200.
  http.serve(kIconUrls[1], 200, "");
  http.serve(kIconUrls[2], 200, png_bytes(3, 3, {9, 9, 9}));
  carousel.DownloadImagesHandler();
  step(6);
  // Still the 2 pixel picture of the first round. Only the third icon changes, which also shows
  // that two failures in a row do not end the sequence.
  EXPECT_EQ(carousel.GameImageArray[0]->texture().width, 2);
  EXPECT_EQ(carousel.GameImageArray[1]->texture().width, 2);
  EXPECT_EQ(carousel.GameImageArray[2]->texture().width, 3);
  EXPECT_EQ(log_count("Download failed"), 3u) << "icon 3 at first, then icons 1 and 2";
}

TEST_F(JsonParsingTest, OnlyWebAndStoreLinksAreOpened) {
  step();
  // A script, a local file, a web link with a line break inside it and a store link. The third
  // shows that an accepted scheme is not enough by itself.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "https://games.test/a\nb",
                           "market://details?id=ok"}) {
    carousel.GenaricURL = link;
    carousel.ShowGame();
  }
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=ok"});
  EXPECT_EQ(log_count("Refused to open URL"), 3u);
}

}  // namespace
}  // namespace skycar::testing
