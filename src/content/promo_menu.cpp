/*
 * Builds the main menu's promotion objects and joins them together. The configuration is looked up
 * once and may be absent; the texts and lists taken from it are then empty. Three builders each
 * add a component to an object of its own and fill in its addresses, and two of them also give it
 * the widgets it works with. Last, a hook on the main menu panel receives the carousel and the
 * promotion manager. The buttons name their target by class and operation, so those strings must
 * change together with the components.
 */
#include "content/promo_menu.hpp"

#include <string>
#include <vector>

#include "content/main_menu_parts.hpp"
#include "frontend/main_menu_script.hpp"
#include "platform/services/config.hpp"
#include "platform/ui/raw_image.hpp"
#include "promo/chartboost_manager.hpp"
#include "promo/get_link.hpp"
#include "promo/json_parsing.hpp"
#include "promo/show_chart_boost_and_promotion.hpp"

namespace skycar::content {

namespace {

// Must stay at 5 or more while the carousel has five separate offline link fields, because the
// list of links is cut or padded to this number and then read up to index 4.
constexpr int kIconWidgets = 5;
constexpr ui::Color kPromotionBackdrop{0.f, 0.f, 0.f, 0.85f};

std::string setting(const Config* config, const char* name) {
  return config ? config->text(std::string("game_links.") + name) : std::string();
}

// Gives an empty list when there is no configuration, no such key or a value that is not an array.
// An entry that is not a string becomes an empty one instead of being dropped, so the entries
// after it keep their positions.
std::vector<std::string> settings(const Config* config, const char* name) {
  std::vector<std::string> out;
  const nlohmann::json* list = config ? config->find(std::string("game_links.") + name) : nullptr;
  if (!list || !list->is_array()) return out;
  for (const auto& item : *list) out.push_back(item.is_string() ? item.get<std::string>() : "");
  return out;
}

// A picture widget showing a flat grey square until a real picture arrives.
ui::RawImage& picture(MainMenuBuild& b, GameObject& parent, std::string name, ui::UiRect rect,
                      bool active) {
  GameObject& o = b.world.create_object(std::move(name), &parent);
  o.set_layer("UI");
  o.set_active(active);
  auto& image = o.add_component<ui::RawImage>();
  image.rect = rect;
  image.set_texture(1, 1, {96, 104, 120, 255});
  return image;
}

void build_game_links(MainMenuBuild& b, const Config* config) {
  auto& links = b.world.create_object("GetLink").add_component<GetLink>();
  links.mainServerUrl = setting(config, "plist_url");
}

JsonParsing& build_icon_carousel(MainMenuBuild& b, const Config* config) {
  auto& carousel = b.world.create_object("JsonParsing").add_component<JsonParsing>();
  carousel.ServerUrlForLinks = setting(config, "json_url");
  carousel.GameImagesURLs = settings(config, "icon_urls");
  std::vector<std::string> links = settings(config, "links_without_internet");
  // Makes indexes 0 to 4 valid whatever the configuration holds: a list of two links gains three
  // empty strings, and a list of seven loses its last two.
  links.resize(kIconWidgets);
  carousel.Game1UrlWithoutInternet = links[0];
  carousel.Game2UrlWithoutInternet = links[1];
  carousel.Game3UrlWithoutInternet = links[2];
  carousel.Game4UrlWithoutInternet = links[3];
  carousel.Game5UrlWithoutInternet = links[4];

  // A plain node, not a panel: the icon stays one of the main panel's buttons for the keys.
  GameObject& icons = b.world.create_object("IconObject", b.script.MainMenu.get());
  icons.set_layer("UI");
  icons.set_active(false);
  carousel.IconObject = icons;
  // At the end of the bottom row of buttons, above the strip where banner ads sit.
  auto& press =
      menu_button(b, icons, "btnPromotedGame", menu_rect(MenuAnchor::BottomLeft, 562, 60, 100, 100),
                  "", "JsonParsing", "ShowGame", kMenuBar);
  // The names count from 1 but the array from 0, so "GameImage1" is GameImageArray[0]. All the
  // pictures share one rectangle on the button and start inactive.
  for (int k = 1; k <= kIconWidgets; ++k) {
    carousel.GameImageArray.push_back(picture(b, press.game_object(),
                                              "GameImage" + std::to_string(k),
                                              ui::UiRect::pixels(6, 6, 88, 88), false));
  }
  return carousel;
}

ChartboostManager& build_promotion_backdrop(MainMenuBuild& b, const Config* config) {
  auto& manager = b.world.create_object("ChartboostManager").add_component<ChartboostManager>();
  manager.serverlink = setting(config, "promotion_url");
  manager.ChartboostImageLink = setting(config, "promotion_image_url");
  manager.ChartboostSecondImageLink = setting(config, "promotion_second_image_url");

  GameObject& backdrop =
      b.ui.panel(b.canvas, "ChartboostBg", ui::UiRect::fill(), kPromotionBackdrop, false);
  // This lookup by base type finds the ui::Panel that belongs to the backdrop, so the pointer is
  // used without a check.
  backdrop.get_component<ui::Widget>()->z_order = 40;
  manager.ChartboostBg = backdrop;
  // The picture is active from the start; the hidden backdrop above it keeps it out of sight.
  manager.ChartboostImage = picture(b, backdrop, "ChartboostImage",
                                    menu_rect(MenuAnchor::Center, 0, -40, 720, 405), true);
  menu_button(b, backdrop, "btnPromotionStore", menu_rect(MenuAnchor::Center, -150, 250, 260, 64),
              "PLAY NOW", "ChartboostManager", "GoToPlayStore", kMenuGreen);
  menu_button(b, backdrop, "btnPromotionClose", menu_rect(MenuAnchor::Center, 150, 250, 260, 64),
              "CLOSE", "ChartboostManager", "CloseChartBoost", kMenuGrey);
  return manager;
}

}  // namespace

// The main menu panel must exist before this call, since the icon node becomes its child and the
// hook one of its components.
void build_promotion(MainMenuBuild& b) {
  const Config* config = b.world.find_service<Config>();
  build_game_links(b, config);
  JsonParsing& carousel = build_icon_carousel(b, config);
  ChartboostManager& manager = build_promotion_backdrop(b, config);
  auto& hook = b.script.MainMenu->add_component<ShowChartBoostAndPromotion>();
  hook.jsonParsing = carousel;
  hook.chartboost = manager;
}

}  // namespace skycar::content
