/*
 * Runs two independent downloads at start, one for the link record and one for the icons, and
 * drives a timed carousel over their results. Each carousel step puts its game's link into
 * GenaricURL, shows the matching icon and schedules the next step by name, so ShowGame opens what
 * the latest step chose. The configured links serve until a record replaces them, and a replaced
 * link takes effect at the next step that reads it.
 */
#include "promo/json_parsing.hpp"

#include <array>

#include "platform/services/url_opener.hpp"
#include "platform/ui/picture_download.hpp"
#include "promo/credentials.hpp"
#include "promo/promo_net.hpp"

namespace skycar {

namespace {
// Entry n - 1 belongs to game n. The texts are used for invoke and cancel_invoke as well as for
// the log, so they must match the method names registered in reflect.
constexpr std::array<std::string_view, 5> kSteps = {"ChangeGame1", "ChangeGame2", "ChangeGame3",
                                                    "ChangeGame4", "ChangeGame5"};

// A link the record leaves out or empty keeps the one configured.
void take_link(std::string& link, const std::string& downloaded) {
  if (!downloaded.empty()) link = downloaded;
}
}  // namespace

void JsonParsing::reflect(Reflect<JsonParsing>& r) {
  r.field("ServerUrlForLinks", &JsonParsing::ServerUrlForLinks)
      .field("Game1UrlWithoutInternet", &JsonParsing::Game1UrlWithoutInternet)
      .field("Game2UrlWithoutInternet", &JsonParsing::Game2UrlWithoutInternet)
      .field("Game3UrlWithoutInternet", &JsonParsing::Game3UrlWithoutInternet)
      .field("Game4UrlWithoutInternet", &JsonParsing::Game4UrlWithoutInternet)
      .field("Game5UrlWithoutInternet", &JsonParsing::Game5UrlWithoutInternet)
      .field("IconObject", &JsonParsing::IconObject)
      .field("GenaricURL", &JsonParsing::GenaricURL)
      .method("DownloadImagesHandler", &JsonParsing::DownloadImagesHandler)
      .method("showIcons", &JsonParsing::showIcons)
      .method("HideIcons", &JsonParsing::HideIcons)
      .method("ChangeGame1", &JsonParsing::ChangeGame1)
      .method("ChangeGame2", &JsonParsing::ChangeGame2)
      .method("ChangeGame3", &JsonParsing::ChangeGame3)
      .method("ChangeGame4", &JsonParsing::ChangeGame4)
      .method("ChangeGame5", &JsonParsing::ChangeGame5)
      .method("EnableDisableImages", &JsonParsing::EnableDisableImages)
      .method("ShowGame", &JsonParsing::ShowGame);
}

void JsonParsing::start() {
  world().log().info("start from json parsing");
  start_routine(ReadDataFromURL());
  start_routine(DownloadImages());
}

Routine JsonParsing::ReadDataFromURL() {
  if (!promo::reachable(world())) co_return;
  auto call = promo::download_record<Credentials>(world(), ServerUrlForLinks);
  while (!call->done()) co_await next_frame();
  Log& log = world().log();
  HttpResponse response = call->take_response();
  if (!response.ok()) {
    log.error(promo::failure_text(response));
    co_return;
  }
  log.info("File Read Successfully from server");
  // Picks up the record that download_record had read on the worker; a null record means the body
  // could not be used, and problem says why.
  auto [record, problem] = take_arrived_record<Credentials>(response);
  if (!record) {
    log.error("Game link record is not a JSON object (" + problem + "); the configured links stay");
    co_return;
  }
  log.info(record->Gameurl1);
  log.info(record->Gameurl2);
  log.info(record->Gameurl3);
  log.info(record->Gameurl4);
  // A record with just Gameurl2 filled changes game 2 alone. Game 5 has no field in the record, so
  // its configured link stays.
  take_link(Game1UrlWithoutInternet, record->Gameurl1);
  take_link(Game2UrlWithoutInternet, record->Gameurl2);
  take_link(Game3UrlWithoutInternet, record->Gameurl3);
  take_link(Game4UrlWithoutInternet, record->Gameurl4);
}

Routine JsonParsing::DownloadImages() {
  Log& log = world().log();
  if (!promo::reachable(world())) {
    log.info("internet is not available for images downloading");
    co_return;
  }
  std::vector<std::string> urls = GameImagesURLs;  // the scene may change the list meanwhile
  // Pictures come one after another, since each call is awaited before the next starts.
  for (std::size_t k = 0; k < urls.size(); ++k) {
    log.info("Download image process");
    auto call = promo::download_picture(world(), urls[k]);
    while (!call->done()) co_await next_frame();
    HttpResponse response = call->take_response();
    if (!response.ok() || response.body.empty()) {
      log.info("Download failed");
      // Skipping still advances k, so later pictures keep their own widget: if urls[1] fails,
      // urls[2] is still drawn into entry 2.
      continue;
    }
    log.info("Download Succeed");
    draw_icon(k, std::move(response));
  }
}

void JsonParsing::draw_icon(std::size_t k, HttpResponse picture) {
  // There may be more addresses than widgets, or an entry may be unset. The log counts from 1, so
  // k = 0 is reported as image 1.
  if (k >= GameImageArray.size() || !GameImageArray[k]) {
    world().log().warning("No icon widget for image " + std::to_string(k + 1));
    return;
  }
  // A picture that did not decode is logged by the widget.
  GameImageArray[k]->set_texture(ui::take_decoded_picture(picture));
}

void JsonParsing::DownloadImagesHandler() {
  start_routine(DownloadImages());
}

void JsonParsing::showIcons() {
  // Without a network this returns before changing anything, so a carousel that is already running
  // goes on.
  if (!promo::reachable(world())) return;
  if (IconObject) IconObject->set_active(true);
  // A step left pending from an earlier showing would otherwise run beside the new chain and
  // switch icons out of turn.
  stop_carousel();
  ChangeGame1();
}

// Needs no network check, so the icons can be hidden after the connection is lost.
void JsonParsing::HideIcons() {
  if (IconObject) IconObject->set_active(false);
  stop_carousel();
}

void JsonParsing::stop_carousel() {
  // Cancels all five names, because the pending step depends on which step ran last.
  for (std::string_view step : kSteps) cancel_invoke(step);
}

void JsonParsing::ChangeGame1() {
  change_game(1, kSteps[1]);
}
void JsonParsing::ChangeGame2() {
  change_game(2, kSteps[2]);
}
// The carousel goes back to game 1 after game 3.
void JsonParsing::ChangeGame3() {
  change_game(3, kSteps[0]);
}
// Steps 4 and 5 run only when called directly.
void JsonParsing::ChangeGame4() {
  change_game(4, kSteps[4]);
}
void JsonParsing::ChangeGame5() {
  change_game(5, kSteps[0]);
}

// Counts n from 1 while the arrays count from 0. For n = 2 it logs "ChangeGame2", takes the link
// of game 2, shows icon entry 1 and queues the next step in 4 seconds.
void JsonParsing::change_game(int n, std::string_view next) {
  world().log().info(kSteps[static_cast<std::size_t>(n - 1)]);
  GenaricURL = link(n);
  EnableDisableImages(n - 1);
  invoke(std::string(next), kStepSeconds);
}

// Numbers outside 1 to 4 fall through to the link of game 5.
std::string& JsonParsing::link(int n) {
  switch (n) {
    case 1:
      return Game1UrlWithoutInternet;
    case 2:
      return Game2UrlWithoutInternet;
    case 3:
      return Game3UrlWithoutInternet;
    case 4:
      return Game4UrlWithoutInternet;
    default:
      return Game5UrlWithoutInternet;
  }
}

// At most one icon stays active. A k beyond the array hides them all: with three widgets, k = 3
// matches none.
void JsonParsing::EnableDisableImages(int k) {
  for (std::size_t i = 0; i < GameImageArray.size(); ++i) {
    if (GameImageArray[i]) GameImageArray[i]->game_object().set_active(static_cast<int>(i) == k);
  }
}

void JsonParsing::ShowGame() {
  world().log().info("GenaricURL" + GenaricURL);
  // Without an opener service the press is logged and nothing else happens.
  if (UrlOpener* opener = world().find_service<UrlOpener>()) opener->open(GenaricURL);
}

}  // namespace skycar
