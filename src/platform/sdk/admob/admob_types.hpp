#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/value.hpp"

namespace skycar::sdk::admob {

// AdMob's predefined banner sizes.
enum class AdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
const EnumInfo& describe_enum(AdSize);

// Where a banner sits on the screen, with AdMob's own numbering.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
const EnumInfo& describe_enum(AdPosition);

// One ad request; test devices are served test ads.
struct AdRequest {
  std::vector<std::string> test_devices;

  AdRequest& add_test_device(std::string device_id) {
    test_devices.push_back(std::move(device_id));
    return *this;
  }
};

// The reward of a rewarded video, as configured for its ad unit.
struct Reward {
  std::string type;
  double amount = 0.0;
};

// Events of an ad object, raised on the main thread during a frame. Leaving the application
// is never raised here: nobody taps through a simulated ad.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failed_to_load;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leaving_application;
};

}  // namespace skycar::sdk::admob
