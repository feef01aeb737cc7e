#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/http_client.hpp"
#include "platform/ui/raw_image.hpp"

namespace skycar {

// The menu's carousel of promoted games: downloads the link record and the icons once, and
// while shown switches the visible icon and its link every 4 seconds (games 1, 2, 3, 1, ...).
// Pressing the icon opens the link of the icon shown.
class JsonParsing : public Behaviour<JsonParsing> {
 public:
  static constexpr std::string_view kClassName = "JsonParsing";
  static void reflect(Reflect<JsonParsing>& r);

  static constexpr float kStepSeconds = 4.f;

  std::string ServerUrlForLinks;
  std::string Game1UrlWithoutInternet;
  std::string Game2UrlWithoutInternet;
  std::string Game3UrlWithoutInternet;
  std::string Game4UrlWithoutInternet;
  std::string Game5UrlWithoutInternet;
  std::vector<std::string> GameImagesURLs;
  std::vector<Ref<ui::RawImage>> GameImageArray;  // GameImagesURLs[k] is drawn into entry k
  Ref<GameObject> IconObject;
  std::string GenaricURL;
  int imagesCont = 0;
  bool iconflag = false;

  void start() override;

  Routine ReadDataFromURL();
  Routine DownloadImages();
  void DownloadImagesHandler();
  // Starts the carousel over at game 1; there is only ever one chain of steps.
  void showIcons();
  // Hides the icons and stops the carousel.
  void HideIcons();
  void ChangeGame1();
  void ChangeGame2();
  void ChangeGame3();
  void ChangeGame4();
  void ChangeGame5();
  void EnableDisableImages(int k);
  void ShowGame();

 private:
  void change_game(int n, std::string_view next);
  void stop_carousel();
  std::string& link(int n);
  void draw_icon(std::size_t k, HttpResponse picture);
};

}  // namespace skycar
