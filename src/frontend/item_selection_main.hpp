#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class AudioSource;
class GameStateHandler;
class MainMenuScript;

// The vehicle-selection panel: a ring of vehicle models to browse, each shown as unlocked
// (Play) or locked (price, lock, Unlock with coins); Play stores the shown vehicle and opens
// the game-type panel.
class ItemSelectionMain : public Behaviour<ItemSelectionMain> {
 public:
  static constexpr std::string_view kClassName = "ItemSelectionMain";
  static void reflect(Reflect<ItemSelectionMain>& r);

  // Browsing back from the first vehicle lands here, whatever the list's length.
  static constexpr int kPreviousOfFirst = 4;
  static constexpr float kNoticeSeconds = 2.f;

  Ref<GameObject> mainMenuCar;
  std::vector<Ref<GameObject>> CarsList;
  std::vector<std::int32_t> PricesList;
  Ref<GameObject> PointPosition;
  Ref<GameObject> MainMenu;
  Ref<GameObject> GameType;
  Ref<GameObject> Itemselection;
  Ref<GameObject> btnUnloack;
  Ref<GameObject> btnPlay;
  Ref<GameObject> priceImg;
  Ref<GameObject> noMoney;
  Ref<GameObject> LockImage;
  std::int32_t i = 0;
  Ref<ui::Text> TotalCoins;
  Ref<ui::Text> Price;
  std::string UnlockItems;
  std::vector<std::string> UnlockedItemsList;
  std::int32_t RewardedCoins = 50;
  AudioClipPtr BtnClickClip;
  Ref<AudioSource> srcBtnClick;
  Ref<MainMenuScript> mainMenuScript;

  void on_enable() override;
  void start() override;
  void update() override;

  void btnNext();
  void btnPrev();
  void showNewItem(int index);
  void BtnUnLock();
  void Btnplay();
  void BtnMianMenu();
  void BtnRewardedVideo();
  void ShowRewardedAd();
  void HandleShowResult(sdk::AdShowResult result);
  void RewardedCoinsSuccess();
  void PlaySound();

 private:
  GameStateHandler& state() const;
  void read_unlocked_items();
  void show_model(int index, bool shown);
  void show_unlocked_display(bool unlocked);
  void update_coins();
  bool started_ = false;
};

}  // namespace skycar
