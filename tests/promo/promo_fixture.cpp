/*
 * Builds the promotion's objects in code, makes small pictures in memory and answers questions
 * about requests, log lines and visibility. The constructor provides the services first; a test
 * then calls the builders it needs and steps the world. Buttons refer to their handlers by class
 * and method name, and tests find objects by name, so these strings must match on both sides.
 */
#include "promo_fixture.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "promo/show_chart_boost_and_promotion.hpp"

namespace skycar::testing {

namespace {

// The image writer may deliver its output in several pieces, so each one is appended to the string
// passed as context.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> solid(int w, int h, std::array<std::uint8_t, 3> rgb) {
  std::vector<std::uint8_t> px;
  // Four bytes per pixel with full opacity, matching the component count of 4 given to both
  // encoders.
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {rgb[0], rgb[1], rgb[2], 255});
  return px;
}

GameObject& child(World& w, const std::string& name, GameObject& parent, bool active = true) {
  GameObject& o = w.create_object(name, &parent);
  o.set_active(active);
  return o;
}

}  // namespace

std::string png_bytes(int w, int h, std::array<std::uint8_t, 3> rgb) {
  std::string out;
  auto px = solid(w, h, rgb);
  // The last argument is the row length in bytes. Rows have no padding, so it is the width times
  // four.
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

std::string jpeg_bytes(int w, int h, std::array<std::uint8_t, 3> rgb) {
  std::string out;
  auto px = solid(w, h, rgb);
  // JPEG drops the alpha channel and changes colours slightly even at quality 95, so tests should
  // compare its pixels loosely.
  stbi_write_jpg_to_func(append, &out, w, h, 4, px.data(), 95);
  return out;
}

PromoTest::PromoTest() {
  // The app and opener are members and exist before this body runs, so derived constructors can
  // build components straight away.
  world().provide<App>(app);
  world().provide<UrlOpener>(urls);
}

JsonParsing& PromoTest::make_carousel() {
  World& w = world();
  auto& carousel = w.create_object("JsonParsing").add_component<JsonParsing>();
  carousel.ServerUrlForLinks = kLinksUrl;
  carousel.GameImagesURLs.assign(kIconUrls.begin(), kIconUrls.end());
  carousel.Game1UrlWithoutInternet = "https://games.test/game1";
  carousel.Game2UrlWithoutInternet = "https://games.test/game2";
  carousel.Game3UrlWithoutInternet = "https://games.test/game3";
  carousel.Game4UrlWithoutInternet = "https://games.test/game4";
  carousel.Game5UrlWithoutInternet = "https://games.test/game5";
  GameObject& icons = w.create_object("IconObject");
  // The group starts hidden, so finding it active later shows that the carousel turned it on.
  icons.set_active(false);
  carousel.IconObject = icons;
  GameObject& press = child(w, "btnPromotedGame", icons);
  // The handler is given as text, so the compiler does not notice if ShowGame is renamed.
  press.add_component<ui::Button>().bind_by_class("JsonParsing", "ShowGame");
  for (int k = 1; k <= 5; ++k) {
    // The icons are children of the button and start inactive. GameImage1 lands at index 0 and
    // GameImage5 at index 4, the order the tests' indexes rely on.
    GameObject& icon = child(w, "GameImage" + std::to_string(k), press, false);
    carousel.GameImageArray.push_back(icon.add_component<ui::RawImage>());
  }
  return carousel;
}

ChartboostManager& PromoTest::make_promotion() {
  World& w = world();
  auto& manager = w.create_object("ChartboostManager").add_component<ChartboostManager>();
  manager.serverlink = kDescriptorUrl;
  manager.ChartboostImageLink = kImage1Url;
  manager.ChartboostSecondImageLink = kImage2Url;
  GameObject& backdrop = w.create_object("ChartboostBg");
  backdrop.set_active(false);
  manager.ChartboostBg = backdrop;
  // The picture and buttons are active themselves but stay out of sight until the backdrop is
  // shown.
  manager.ChartboostImage = child(w, "ChartboostImage", backdrop).add_component<ui::RawImage>();
  child(w, "btnPromotionStore", backdrop)
      .add_component<ui::Button>()
      .bind_by_class("ChartboostManager", "GoToPlayStore");
  child(w, "btnPromotionClose", backdrop)
      .add_component<ui::Button>()
      .bind_by_class("ChartboostManager", "CloseChartBoost");
  return manager;
}

GameObject& PromoTest::make_hook_panel() {
  GameObject& panel = world().create_object("MainMenu");
  panel.add_component<ShowChartBoostAndPromotion>();
  return panel;
}

int PromoTest::requests_of(const std::string& url) const {
  const auto& asked = http.requested();
  // Addresses must match in full, unlike the log search below, which accepts part of a line.
  return static_cast<int>(std::count(asked.begin(), asked.end(), url));
}

std::size_t PromoTest::log_count(std::string_view text) const {
  return static_cast<std::size_t>(
      std::count_if(log->lines().begin(), log->lines().end(),
                    [text](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

bool PromoTest::active(const char* name) {
  GameObject* o = world().find_object(name);
  // Hidden parents count as well, and a name that finds no object reads as not active.
  return o && o->active_in_hierarchy();
}

}  // namespace skycar::testing
