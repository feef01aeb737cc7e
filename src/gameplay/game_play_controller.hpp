#pragma once

#include <optional>
#include <string_view>

#include "gameplay/level_scope.hpp"
#include "platform/core/engine.hpp"

namespace skycar {

class GamePlayButtons;
class LevelClock;
class LevelOutcome;
class VehicleTransformation;

// Runs one level of the gameplay scene: builds its content, shows the objective and keeps the
// health, coin and kill displays. The clock, the in-level buttons, the vehicle's two forms and
// the level's ending are pieces of their own, set by the scene's builder; the operations that
// scripts and buttons know by this class's name reach them from here. Its state lives in the
// shared session state and game state store, not here.
class GamePlayController : public Behaviour<GamePlayController> {
 public:
  static constexpr std::string_view kClassName = "GamePlayController";
  static void reflect(Reflect<GamePlayController>& r);

  Ref<LevelOutcome> outcome;
  Ref<VehicleTransformation> transformation;
  Ref<GamePlayButtons> buttons;
  Ref<LevelClock> clock;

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

  // The pieces' own operations (MissileFire, btn_pause, CarToFlyCar, levelComplete, ...) are
  // reached by this class's name through its reflection table, which forwards them.

 private:
  std::optional<LevelScope> scope();
  // The piece behind an operation, or null after an error line naming both.
  template <class Piece>
  Piece* piece(const Ref<Piece>& ref, std::string_view operation);

  void build_level_content(const LevelScope& s);
  void debug_reset();
  void tick_clock();
  void update_coin_label(const LevelScope& s);

  LevelScopeLookup lookup_;
  bool reported_missing_clock_ = false;
};

// The scene's controller as the registry holds it (it registers at its start), else the first
// live one, so level content woken before that start still reaches it.
GamePlayController* scene_gameplay_controller(World& world);

}  // namespace skycar
