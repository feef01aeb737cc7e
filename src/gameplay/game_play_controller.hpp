#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class CarFollowCamera;
class LevelSession;
class FollowTargetCamera;
class MinimapOverlay;
class GameObjectsContainer;
class GameStateHandler;
struct PrefabsContainer;

// Runs one level of the gameplay scene: builds its content, keeps the clock, health, coin and
// kill displays, serves the in-level buttons, turns the player's vehicle from one form into
// the other and ends the level (won, lost, time up). Its state lives in the shared session
// state and game state store, not here.
class GamePlayController : public Behaviour<GamePlayController> {
 public:
  static constexpr std::string_view kClassName = "GamePlayController";
  static void reflect(Reflect<GamePlayController>& r);

  Ref<ui::Text> objectiveText;  // unused: the dialogue's label is the registry's

  void awake() override { listen_to_deaths(); }
  void on_enable() override;
  void start() override;
  void update() override;

  void ShowObjectiveDialogue();
  void HideObjectiveDialogue();
  void PauseTimeScale();
  void ResumeTimeScale();
  void DecreaseEnemiesToKill();
  void UpdateEnemyKill();
  void DecreasePointsToReach();

  // Weapon selection on the current vehicle; firing is the vehicle's own business.
  void MissileFire();
  void GunFire();
  void switchWeapons();

  void btn_pause();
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

  // The two vehicle forms.
  void CarToFlyCar();
  void FlyCarToCar();

  // Level outcome.
  void CheckLevelComplete();
  void levelComplete();
  void UpdatePlayerDeath();
  void GameOverFunc();

 private:
  LevelSession& session() const;
  GameObjectsContainer& registry() const;
  GameStateHandler& state() const;
  PrefabsContainer& prefabs() const;
  int level_count() const;
  bool free_mode() const;
  bool flying() const;
  CarFollowCamera* ground_follow_camera() const;
  FollowTargetCamera* flying_follow_camera() const;
  MinimapOverlay* minimap() const;

  void build_level_content();
  void wire_player_vehicle();
  void debug_reset();
  void tick_clock(float dt);
  void update_coin_label();
  void set_current_weapon(int (*choose)(int current));
  GameObject* current_vehicle() const;
  Ref<GameObject> current_controls_panel() const;
  // The selected vehicle's other form where `replaced` stands, with the player's health.
  Ref<GameObject> spawn_vehicle(const std::vector<Template>& forms, const GameObject& replaced);
  void play_clip(const std::vector<AudioClipPtr>& clips, int index);
  void advance_level();
  void restart_scene();
  void show_won_panel();

  Routine LevelWonRoutine();
  Routine LevelLostRoutine();
  Routine TimeUpRoutine();

  void listen_to_deaths();

  bool timeUpHandled_ = false;  // the time-up ending runs once per level
};

// The scene's controller as the registry holds it (it registers at its start), else the first
// live one, so level content woken before that start still reaches it.
GamePlayController* scene_gameplay_controller(World& world);

}  // namespace skycar
