#pragma once

#include <optional>
#include <string_view>

#include "gameplay/level_scope.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {

// The in-level buttons: weapons, pause, scene switches, the rate prompt, the skip reward and
// the gameplay sounds. Firing is the vehicle's own business; these only choose the weapon.
class GamePlayButtons : public Behaviour<GamePlayButtons> {
 public:
  static constexpr std::string_view kClassName = "GamePlayButtons";
  static void reflect(Reflect<GamePlayButtons>& r);

  void MissileFire();
  void GunFire();
  void switchWeapons();

  void btn_pause();
  // A pause the game makes by itself (the window lost focus): the pause panel without its ad,
  // which only the player's own pause asks for.
  void pause_by_game();
  void btn_resume();
  void btn_Next();
  void btn_Replay();
  void btn_MainMenu();
  void btn_Rate();
  void btnRateLatter();
  void SuccessSkipVideo();
  // Result of the rewarded video that pays for skipping the level.
  void HandleShowResult(sdk::AdShowResult result);

  void PlaySound(int Index);
  void PlayWinSound(int Index);
  void PlayFailSound(int Index);

 private:
  std::optional<LevelScope> scope();
  void set_current_weapon(int (*choose)(int current));
  void restart_scene();
  void show_won_panel();

  LevelScopeLookup lookup_;
};

}  // namespace skycar
