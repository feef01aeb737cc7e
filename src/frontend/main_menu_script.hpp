#pragma once

#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class AudioSource;
class GameStateHandler;

// The main menu scene's own panels: the menu, help pages, store, exit and rate prompts, the
// no-internet notice, the sound switch and the back key. The selection panels have their own
// components; Play only hands over to vehicle selection.
class MainMenuScript : public Behaviour<MainMenuScript> {
 public:
  static constexpr std::string_view kClassName = "MainMenuScript";
  static void reflect(Reflect<MainMenuScript>& r);

  static constexpr float kNoticeSeconds = 2.f;
  static constexpr float kPausedTimeScale = 0.0001f;
  static constexpr int kDeveloperCoins = 1000;

  Template environment;
  Ref<GameObject> mainMenuCar;
  AudioClipPtr BtnClickClip;
  Ref<AudioSource> srcBtnClick;
  Ref<GameObject> helpScreenPanel;
  Ref<GameObject> StorePanel;
  Ref<GameObject> Help_Robo;
  Ref<GameObject> Help_Car;
  Ref<GameObject> Help_Fly;
  Ref<GameObject> MainMenu;
  Ref<GameObject> exit_Panel;
  Ref<GameObject> rate_Us_Panel;
  Ref<GameObject> GameType;
  Ref<GameObject> ItemSelection;
  Ref<GameObject> LevelSelection;
  Ref<GameObject> NoInternetConnect;
  Ref<GameObject> BtnRateUs;
  Ref<ui::Text> TotalCoins;
  // Shown as selected: the sound switch that is on, the open help page's tab.
  Ref<ui::Button> soundOnButton, soundOffButton;
  Ref<ui::Button> helpRobotTab, helpCarTab, helpFlyTab;
  std::vector<Ref<AudioSource>> allSounds;

  void awake() override;
  void start() override;
  void update() override;

  void btn_Play();
  void btn_help();
  void help_Back();
  void btnHelp_Robot();
  void btnHelp_Car();
  void btnHelp_Fly();
  void btn_Store();
  void Store_Back();
  void btn_More_Fun();
  void get_Free_Games();
  void btn_Rate_Us();
  void btn_rate_yes();
  void btn_rate_no();
  void btn_Exit();
  void btn_Exit_Yes();
  void btn_Exit_No();
  void SoundsOn();
  void SoundsOff();
  void CheckSounds();
  void PauseTimeScale();
  void ResumeTimeScale();
  // Developer mode only ("developer_mode", --dev); elsewhere they refuse and change nothing.
  void AddCoins();
  void ClearAllData();
  void ShowRewardedAd();
  void HandleShowResult(sdk::AdShowResult result);
  void HelpScreen() {}

 private:
  GameStateHandler& state() const;
  void click();
  void show_help_page(const Ref<GameObject>& page);
  static void select(const Ref<ui::Button>& button, bool selected);
  void show_no_internet();
  void open_store_page();
  void handle_back_key();
  void update_coins();
  bool developer_mode(std::string_view operation) const;
};

}  // namespace skycar
