#pragma once

#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

class FlyingCarController;

// The tutorial of level 1 of challenge mode: instruction panels for the flying controls; in
// any other level it does nothing. A steering step ends once its direction button has been
// held long enough in all (the time is summed over the level, whichever panel shows); the
// handler then releases the button in the flying car controller and moves to the next panel.
// A step the player has already done is skipped (transforming, firing, boosting, reversing end
// their steps too), and a step of the flying controls waits, hidden, while the player is in the
// ground car. A player who has already won a level by its enemy objective gets level 1
// completed at once instead.
class TutorialHandler : public Behaviour<TutorialHandler> {
 public:
  static constexpr std::string_view kClassName = "TutorialHandler";
  static void reflect(Reflect<TutorialHandler>& r);

  // The handler registered at its start; no search, so empty before that.
  static TutorialHandler* Instance(World& world);

  Ref<FlyingCarController> flyingCarController;
  Ref<GameObject> CarToFlyCarTutorialPanel;
  Ref<GameObject> MissileShootTutorialPanel;
  Ref<GameObject> BulletShootTutorialPanel;
  Ref<GameObject> UpTutorialPanel;
  Ref<GameObject> DownTutorialPanel;
  Ref<GameObject> RightTutorialPanel;
  Ref<GameObject> LeftTutorialPanel;
  Ref<GameObject> RaceTutorialPanel;
  Ref<GameObject> ReverseTutorialPanel;
  float right = 0.f;  // seconds each direction button has been held
  float left = 0.f;
  float up = 0.f;
  float down = 0.f;
  bool rightFlag = false;  // that direction's step is done
  bool leftFlag = false;
  bool upFlag = false;
  bool downFlag = false;
  bool rightBtnPressed = false;  // held now
  bool leftBtnPressed = false;
  bool upBtnPressed = false;
  bool downBtnPressed = false;

  void start() override;
  void update() override;

  void RightButtonPressed() { rightBtnPressed = true; }
  void RightButtonLifted() { rightBtnPressed = false; }
  void LeftButtonPressed() { leftBtnPressed = true; }
  void LeftButtonLifted() { leftBtnPressed = false; }
  void UpButtonPressed() { upBtnPressed = true; }
  void UpButtonLifted() { upBtnPressed = false; }
  void DownButtonPressed() { downBtnPressed = true; }
  void DownButtonLifted() { downBtnPressed = false; }
  // Bound to the presses of the missile, gun, boost and reverse buttons (of either vehicle
  // that has them): doing what a step asks ends it, or skips it when it comes later.
  void MissileButtonPressed() { missile_done_ = true; }
  void BulletButtonPressed() { bullet_done_ = true; }
  void SpeedButtonPressed() { race_done_ = true; }
  void ReverseButtonPressed() { reverse_done_ = true; }

  void StartTutorial();
  void StartCarToFlyCarTutorial();
  void StartMissileShootTutorial();
  void StartBulletShootTutorial();
  void StartUpTutorial();
  void StartDownTutorial();
  void StartRightTutorial();
  void StartLeftTutorial();
  void StartRaceTutorial();
  void StartReverseTutorial();

 private:
  bool flying() const;
  // Shows a step's panel; one that needs the flying car waits for it.
  void show_step(const Ref<GameObject>& panel, bool needs_flight);
  void hide_step(const Ref<GameObject>& panel);
  void accumulate(float dt);
  void check_steps();
  void check_done_steps();
  void follow_vehicle();

  bool running_ = false;  // level 1 of challenge mode
  bool missile_done_ = false, bullet_done_ = false, race_done_ = false, reverse_done_ = false;
  std::vector<Ref<GameObject>> waiting_for_flight_;
};

}  // namespace skycar
