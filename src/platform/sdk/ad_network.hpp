#pragma once

#include <optional>
#include <string_view>

#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar::sdk {

// The ad networks, numbered as the remote priorities name them ("AdPriority0".."AdPriority3").
enum class NetworkId { Chartboost = 0, AdMob = 1, VideoNetwork = 2, AppLovin = 3 };
// The network of a remote priority number; none outside 0..3.
std::optional<NetworkId> network_of_number(int number);

enum class AdFormat { Interstitial, Rewarded, Banner };

// What every ad network client answers, whatever its own SDK looks like. `placement` names one
// of the network's own placements or locations; empty means the format's usual one. A network
// that reports outcomes by events of its own (AppLovin, Chartboost) never calls `on_result`.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual NetworkId id() const = 0;
  // Whether an ad is loaded and may be shown now; asking starts nothing.
  virtual bool ready(AdFormat format, std::string_view placement = {}) const = 0;
  virtual void show(AdFormat format, std::string_view placement = {},
                    AdResultCallback on_result = {}) = 0;
  // Asks for the next ad, where the network loads on request.
  virtual void preload(AdFormat format, std::string_view placement = {}) = 0;
};

// A client's own operation for each format, for clients whose SDK has one call per format; a
// missing preload does nothing. Indexed by AdFormat.
template <class Client>
struct FormatCalls {
  bool (Client::*ready)() const;
  void (Client::*show)();
  void (Client::*preload)();
};

}  // namespace skycar::sdk
