#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class AudioSource;

// The level-selection panel: one button per level, the levels past the unlocked count locked
// behind overlays (each offering a rewarded video that unlocks it), and the chosen level
// started after a please-wait pause.
class LevelSelection : public Behaviour<LevelSelection> {
 public:
  static constexpr std::string_view kClassName = "LevelSelection";
  static void reflect(Reflect<LevelSelection>& r);

  static constexpr int kRewardKind = 2;
  static constexpr float kNoticeSeconds = 2.f;

  AudioClipPtr BtnClickClip;
  Ref<AudioSource> srcBtnClick;
  Ref<GameObject> pleaseWaitPannel;
  Ref<GameObject> GameTypePannel;
  Ref<GameObject> levelSelectionPannel;
  Ref<GameObject> MessagePannel;
  std::vector<Ref<GameObject>> BtnLevels;  // index i is level i + 1
  std::vector<Ref<GameObject>> BtnLocked;  // the lock overlay of BtnLevels[i]
  std::vector<Ref<GameObject>> BtnDone;    // the won mark of BtnLevels[i]
  std::string LevelBasedScene = "GamePlay";
  std::int32_t VideoPosition = 0;
  std::int32_t numToUnlock = 0;
  float pleaseWaitSeconds = 4.f;

  // Once per visit to the menu scene: the locks as the stored unlocked count has them.
  void start() override;

  void btn_back();
  void SelectLevelPress(int levelNum);
  void LoadScene();
  void btnLocked();
  void VideoWatched(int Num);
  void ShowRewardedAd();
  void HandleShowResult(sdk::AdShowResult result);
  void OnSuccessWatchVideo();
  void PlaySound();

 private:
  void apply_level_locks();
  void show_won_levels();
  void set_locked(std::size_t index, bool locked);
};

}  // namespace skycar
