#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {

// The game-type panel: free mode starts its scene at once, challenge mode opens level
// selection. Free mode is offered for a rewarded video until one has been watched.
class GameTypeMain : public Behaviour<GameTypeMain> {
 public:
  static constexpr std::string_view kClassName = "GameTypeMain";
  static void reflect(Reflect<GameTypeMain>& r);

  static constexpr int kRewardKind = 1;

  Ref<GameObject> ItemSelectionPanel;
  Ref<GameObject> LeveSelectionPanel;
  Ref<GameObject> GameTypePanel;
  Ref<GameObject> PleasewaitPanel;
  Ref<GameObject> btnFreeModeVideo;
  Ref<GameObject> btnFreeMode;
  std::string FreeModeScene = "FreeMode";

  // Each time the panel opens: the free-mode button once its video was watched, else the
  // video button.
  void on_enable() override;

  void BtnBack();
  void BtnFreeMode();
  void BtnChallengeMode();
  void BtnFreeModeVideo();
  void ShowRewardedAd();
  void HandleShowResult(sdk::AdShowResult result);
  void FreeModeActive();
  void FreeModeVideoSuccess();
};

}  // namespace skycar
