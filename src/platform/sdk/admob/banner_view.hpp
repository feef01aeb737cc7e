#pragma once

#include <memory>
#include <string>

#include "platform/sdk/admob/admob_types.hpp"
#include "platform/sdk/common/banner_strip.hpp"

namespace skycar::sdk {
class AdMobClient;
}

namespace skycar::sdk::admob {

// An AdMob banner view. It shows itself as soon as an ad has loaded into it, unless hidden;
// it stays on screen until hidden or destroyed, also when the game drops its last reference.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // The object the banner is drawn on, while it is on screen.
  static constexpr const char* kObjectName = "adMobBanner";

  AdEvents events;

  const std::string& unit_id() const { return unit_id_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  void load_ad(const AdRequest& request);
  void show();
  void hide();
  void destroy();
  bool is_loaded() const { return loaded_; }
  bool visible() const { return strip_.visible(); }
  bool destroyed() const { return destroyed_; }

 private:
  friend class sdk::AdMobClient;
  BannerView(std::weak_ptr<AdMobClient> client, std::string unit_id, AdSize size,
             AdPosition position);
  void place();

  std::weak_ptr<AdMobClient> client_;
  std::string unit_id_;
  AdSize size_;
  AdPosition position_;
  BannerStrip strip_{kObjectName};
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

}  // namespace skycar::sdk::admob
