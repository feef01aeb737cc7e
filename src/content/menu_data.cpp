#include "content/menu_data.hpp"

#include "content/asset_reader.hpp"

namespace skycar::content {

namespace {

// Well within the coin balance, so a reward can never carry it over.
constexpr int kMaxReward = 1'000'000;
constexpr int kMaxVideos = 100;
constexpr float kMaxWaitSeconds = 60.f;

}  // namespace

MenuData read_menu(const AssetReader& menu) {
  MenuData m;
  for (const AssetReader& slot : menu["coin_store"]["slots"].items())
    m.coin_slots.push_back(
        {slot["videos"].integer_in(1, kMaxVideos), slot["coins"].integer_in(0, kMaxReward)});
  if (AssetReader reward = menu["rewarded_coins"]; reward.given())
    m.rewarded_coins = reward.integer_in(0, kMaxReward);
  if (AssetReader wait = menu["please_wait_seconds"]; wait.given())
    m.please_wait_seconds = wait.number_in(0.f, kMaxWaitSeconds);
  return m;
}

}  // namespace skycar::content
