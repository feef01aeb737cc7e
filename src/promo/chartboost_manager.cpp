/*
 * Runs a promotion in three steps: read a descriptor, choose one of two games by comparing bundle
 * ids, then download that game's picture and switch on the backdrop. The network steps are
 * routines that wait frame by frame, so the choice can change while a picture is on its way.
 * firstChartboostImageFlag therefore decides which link counts, and the shown link, the list of
 * running downloads and the retry state are checked against it before anything is shown or
 * fetched.
 */
#include "promo/chartboost_manager.hpp"

#include <algorithm>

#include "platform/services/app_services.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/picture_download.hpp"
#include "promo/chart_boost_credentials.hpp"
#include "promo/promo_net.hpp"

namespace skycar {

void ChartboostManager::reflect(Reflect<ChartboostManager>& r) {
  r.field("serverlink", &ChartboostManager::serverlink)
      .field("ChartboostImageLink", &ChartboostManager::ChartboostImageLink)
      .field("ChartboostSecondImageLink", &ChartboostManager::ChartboostSecondImageLink)
      .field("GameURL", &ChartboostManager::GameURL)
      .field("ChartboostBg", &ChartboostManager::ChartboostBg)
      .field("isImageDownloaded", &ChartboostManager::isImageDownloaded)
      .field("firstChartboostImageFlag", &ChartboostManager::firstChartboostImageFlag)
      .method("showchartBoost", &ChartboostManager::showchartBoost)
      .method("GoToPlayStore", &ChartboostManager::GoToPlayStore)
      .method("CloseChartBoost", &ChartboostManager::CloseChartBoost);
}

void ChartboostManager::start() {
  start_routine(ReadDataFromURL());
}

Routine ChartboostManager::ReadDataFromURL() {
  // Without a network the descriptor is not asked for again here; showchartBoost() then works with
  // the flag and links already set.
  if (!promo::reachable(world())) co_return;
  auto call = promo::download_record<ChartBoostCredentials>(world(), serverlink);
  while (!call->done()) co_await next_frame();
  HttpResponse response = call->take_response();
  Log& log = world().log();
  if (!response.ok()) {
    log.error(promo::failure_text(response));
    co_return;
  }
  log.info("Download File Data process : " + promo::log_excerpt(response.body) +
           " And www is : " + call->url());
  log.info("File Read Successfully from server");
  choose_from_descriptor(take_arrived_record<ChartBoostCredentials>(response));
}

void ChartboostManager::choose_from_descriptor(ArrivedRecord<ChartBoostCredentials> arrived) {
  Log& log = world().log();
  const auto& descriptor = arrived.record;
  if (!descriptor) {
    log.error("Promotion descriptor is not a JSON object (" + arrived.problem + ")");
    return;
  }
  const App* app = world().find_service<App>();
  // With no App service the id stays empty and counts as different, even from an empty id in the
  // descriptor, so the first game is chosen.
  std::string own_id = app ? app->package_identifier() : std::string();
  log.info("Application bundle id " + own_id + " Server bundle id " +
           descriptor->FirstGameBundleID);
  // A link the descriptor leaves out keeps the one set in the scene.
  if (descriptor->FirstGameBundleID != own_id || own_id.empty()) {
    log.info("Both ids are different");
    firstChartboostImageFlag = true;
    if (!descriptor->Gameurl1.empty()) GameURL = descriptor->Gameurl1;
  } else {
    log.info("Both ids are same");
    firstChartboostImageFlag = false;
    if (!descriptor->Gameurl2.empty()) GameURL = descriptor->Gameurl2;
  }
  log.info("Chartboost url " + GameURL);
  // Comes after the flag is set, since the flag selects the picture link.
  fetch_chosen_image();
}

// The chosen picture, unless it is already in or on its way.
void ChartboostManager::fetch_chosen_image() {
  // Only a download of the same link holds this one back; one still running for the other game
  // does not, unlike in showchartBoost().
  if (chosen_image_shown()) {
    showchartBoost();
  } else if (std::find(downloading_.begin(), downloading_.end(), chosen_image_link()) ==
             downloading_.end()) {
    start_routine(DownloadChartBoostImage());
  }
}

Routine ChartboostManager::DownloadChartBoostImage() {
  Log& log = world().log();
  if (!promo::reachable(world())) {
    log.info("internet is not available for images downloading");
    co_return;
  }
  // A copy, because the chosen link may change during the wait, and the same text is needed
  // afterwards to find this entry in downloading_.
  std::string link = chosen_image_link();
  log.info("Download image process");
  // Listed before the first wait, so calls made in the meantime see the download and do not start
  // a second.
  downloading_.push_back(link);
  auto call = promo::download_picture(world(), link);
  while (!call->done()) co_await next_frame();
  downloading_.erase(std::find(downloading_.begin(), downloading_.end(), link));
  // A picture that is no longer wanted is dropped without counting as a failed try. Its entry has
  // already left the list, so it cannot block later downloads.
  if (link != chosen_image_link()) co_return;  // the descriptor chose the other game meanwhile
  if (take_image(link, call->take_response())) {
    showchartBoost();
  } else if (auto delay = retries_.failed()) {
    // The wait runs as its own routine and this one ends; the next try is a fresh download that
    // reads the chosen link again.
    start_routine(wait_and_retry(*delay));
  } else {
    log.warning("Promotion image failed " + std::to_string(retries_.failures()) +
                " times; no more tries");
  }
}

bool ChartboostManager::take_image(const std::string& link, HttpResponse response) {
  Log& log = world().log();
  if (!response.ok() || response.body.empty()) {
    log.info("Download failed");
    return false;
  }
  log.info("Download Succeed");
  // A picture that does not decode is logged by the widget, which keeps what it showed.
  if (!ChartboostImage || !ChartboostImage->set_texture(ui::take_decoded_picture(response)))
    return false;
  // Recorded only once the widget has accepted the picture, so a failed download leaves the link
  // matching what is still on display.
  shown_image_link_ = link;
  isImageDownloaded = true;
  return true;
}

// Real time: a paused menu must not hold the retries back, nor make them hammer the server.
Routine ChartboostManager::wait_and_retry(double seconds) {
  retry_waiting_ = true;
  co_await wait_realtime(seconds);
  // Must be cleared before showchartBoost(), which returns without downloading while a retry is
  // waiting.
  retry_waiting_ = false;
  // Another download may have brought the picture meanwhile; a promotion the player has
  // closed since must not come back by itself.
  if (!chosen_image_shown()) showchartBoost();
}

void ChartboostManager::showchartBoost() {
  // Tested before the picture is looked at, so even one already downloaded is not brought up while
  // offline.
  if (!promo::reachable(world())) {
    world().log().info("internet is not available");
    return;
  }
  if (chosen_image_shown()) {
    if (ChartboostBg) ChartboostBg->set_active(true);
    return;
  }
  // A download under way or a retry already waiting will show the promotion when it lands.
  if (!downloading_.empty() || retry_waiting_ || retries_.exhausted()) return;
  start_routine(DownloadChartBoostImage());
}

// The backdrop closes whether or not there is a service to open the link.
void ChartboostManager::GoToPlayStore() {
  if (ChartboostBg) ChartboostBg->set_active(false);
  if (UrlOpener* opener = world().find_service<UrlOpener>()) opener->open(GameURL);
}

// Hides the backdrop only. The picture and its link stay, so a later showchartBoost() can bring it
// back without a download.
void ChartboostManager::CloseChartBoost() {
  if (ChartboostBg) ChartboostBg->set_active(false);
}

const std::string& ChartboostManager::chosen_image_link() const {
  return firstChartboostImageFlag ? ChartboostImageLink : ChartboostSecondImageLink;
}

bool ChartboostManager::chosen_image_shown() const {
  // The flag alone is not enough: after the first game's picture has arrived, a switch to the
  // second changes the chosen link, and this turns false until that picture is in.
  return isImageDownloaded && shown_image_link_ == chosen_image_link();
}

}  // namespace skycar
