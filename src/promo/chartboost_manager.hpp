#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/json_download.hpp"
#include "platform/ui/raw_image.hpp"
#include "promo/chart_boost_credentials.hpp"
#include "promo/retry_backoff.hpp"

namespace skycar {

// The home-made full-screen promotion of another of the maker's games. At start it reads the
// descriptor naming the promoted game (when that is this very app, the alternate game is
// promoted instead), downloads the matching picture and shows it on its backdrop, with a store
// button and a close button. A failed picture is tried again after 1, 2, 4 ... s, at most 6
// times while the menu lives.
class ChartboostManager : public Behaviour<ChartboostManager> {
 public:
  static constexpr std::string_view kClassName = "ChartboostManager";
  static void reflect(Reflect<ChartboostManager>& r);

  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 64;
  static constexpr int kMaxImageTries = 6;

  std::string serverlink;
  std::string ChartboostImageLink;
  std::string ChartboostSecondImageLink;
  Ref<ui::RawImage> ChartboostImage;
  std::string GameURL;
  Ref<GameObject> ChartboostBg;
  bool isImageDownloaded = false;
  bool firstChartboostImageFlag = true;

  void start() override;

  Routine ReadDataFromURL();
  Routine DownloadChartBoostImage();
  // Shows the backdrop once the chosen game's picture is in, else fetches it.
  void showchartBoost();
  void GoToPlayStore();
  void CloseChartBoost();

  // How many picture downloads have failed so far.
  int failed_image_tries() const { return retries_.failures(); }

 private:
  const std::string& chosen_image_link() const;
  bool chosen_image_shown() const;
  void choose_from_descriptor(ArrivedRecord<ChartBoostCredentials> arrived);
  void fetch_chosen_image();
  bool take_image(const std::string& link, HttpResponse response);
  Routine wait_and_retry(double seconds);

  std::string shown_image_link_;          // the address of the picture in ChartboostImage
  std::vector<std::string> downloading_;  // addresses of the pictures on their way
  bool retry_waiting_ = false;
  promo::RetryBackoff retries_{kFirstRetrySeconds, kLongestRetrySeconds, kMaxImageTries};
};

}  // namespace skycar
