#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/services/app_services.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/raw_image.hpp"
#include "promo/chartboost_manager.hpp"
#include "promo/json_parsing.hpp"
#include "support/world_fixture.hpp"

namespace skycar::testing {

inline constexpr const char* kOwnId = "com.skycar.flyingcar";
inline constexpr const char* kLinksUrl = "https://files.test/promo/links.json";
inline constexpr const char* kDescriptorUrl = "https://files.test/promo/promotion.json";
inline constexpr const char* kImage1Url = "https://files.test/promo/promotion1.png";
inline constexpr const char* kImage2Url = "https://files.test/promo/promotion2.png";
inline const std::array<std::string, 3> kIconUrls = {"https://files.test/promo/icon1.png",
                                                     "https://files.test/promo/icon2.png",
                                                     "https://files.test/promo/icon3.png"};

// A solid picture of w x h pixels, as PNG or JPEG bytes.
std::string png_bytes(int w, int h, std::array<std::uint8_t, 3> rgb);
std::string jpeg_bytes(int w, int h, std::array<std::uint8_t, 3> rgb);

// A world with the promotion's components built the way the menu builds them, with the
// in-memory HTTP client, a recording opener and this app's package identifier.
class PromoTest : public ::testing::Test, public WorldFixture {
 protected:
  PromoTest();

  // The carousel with five icon widgets and the configured links game1..game5.
  JsonParsing& make_carousel();
  // The promotion with its backdrop, picture and two buttons.
  ChartboostManager& make_promotion();
  // The panel carrying the hook, shown.
  GameObject& make_hook_panel();

  // How many times the address was asked for.
  int requests_of(const std::string& url) const;
  bool active(const char* name);
  // Lines logged so far that contain the text.
  std::size_t log_count(std::string_view text) const;

  BasicApp app{world().log(), kOwnId};
  RecordingUrlOpener urls{world().log()};
};

}  // namespace skycar::testing
