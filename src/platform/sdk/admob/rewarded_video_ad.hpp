#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/admob/admob_types.hpp"

namespace skycar::sdk {
class AdMobClient;
}

namespace skycar::sdk::admob {

// AdMob's one rewarded-video ad of the process: load it with an ad unit id, show it once
// loaded. A video that runs to its end raises `rewarded` before `closed`.
class RewardedVideoAd {
 public:
  AdEvents events;
  std::function<void()> started;
  std::function<void(const Reward&)> rewarded;

  void load_ad(const AdRequest& request, const std::string& unit_id);
  bool is_loaded() const;
  void show();

 private:
  friend class sdk::AdMobClient;
  explicit RewardedVideoAd(std::weak_ptr<AdMobClient> client) : client_(std::move(client)) {}

  std::weak_ptr<AdMobClient> client_;
  bool loaded_ = false;
  std::uint32_t generation_ = 0;
  std::uint64_t load_id_ = 0;  // only the latest load counts
};

}  // namespace skycar::sdk::admob
