#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/admob/admob_types.hpp"

namespace skycar::sdk {
class AdMobClient;
}

namespace skycar::sdk::admob {

// An AdMob interstitial: load it, ask whether it is loaded, show it once. A shown interstitial
// is used up; the next one is a new object with a new load.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  AdEvents events;

  const std::string& unit_id() const { return unit_id_; }
  void load_ad(const AdRequest& request);
  bool is_loaded() const;
  void show();
  void destroy() { destroyed_ = true; }

 private:
  friend class sdk::AdMobClient;
  InterstitialAd(std::weak_ptr<AdMobClient> client, std::string unit_id)
      : client_(std::move(client)), unit_id_(std::move(unit_id)) {}

  std::weak_ptr<AdMobClient> client_;
  std::string unit_id_;
  bool loaded_ = false;
  bool destroyed_ = false;
  std::uint32_t generation_ = 0;
};

}  // namespace skycar::sdk::admob
