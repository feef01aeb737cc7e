#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"
#include "platform/ui/text.hpp"

namespace skycar {

class SoundManager;

// The coin store: slot k pays watchVideoReward[k] coins once numberOfvideo[k] rewarded videos
// have been watched toward it, then counts again. Progress is kept per slot in the profile
// store. The game is paused (time scale 0) while the store panel is open.
class WatchVideoStore : public Behaviour<WatchVideoStore>, public SingleInstance<WatchVideoStore> {
 public:
  static constexpr std::string_view kClassName = "WatchVideoStore";
  static void reflect(Reflect<WatchVideoStore>& r);

  std::vector<std::int32_t> numberOfvideo;
  std::vector<std::int32_t> watchVideoReward;
  std::vector<Ref<ui::Text>> watchedVideosCountText;
  std::vector<Ref<ui::Text>> TotalWatchVideoText;
  std::vector<Ref<ui::Text>> rewardTextWatchVideo;
  Ref<ui::Text> money;
  Ref<GameObject> videoStore;
  Ref<GameObject> mainPannel;
  Ref<SoundManager> soundmanager;
  Ref<GameObject> erroPanel;

  void awake() override { SetInstance(world(), this); }
  void start() override;
  void update() override;

  void BtnClick(const std::string& name);
  void WatchVideoBtnClicked(int k);
  void ShowRewardedAd();
  void HandleShowResult(sdk::AdShowResult result);
  void WatchVideoSuccess(int k);
  void UpdateWatchedVideosCountText();
  void UpdateTotalWatchedVideosCountText();

 private:
  void sound();
  void update_money();
  bool has_slot(int k) const;
};

}  // namespace skycar
