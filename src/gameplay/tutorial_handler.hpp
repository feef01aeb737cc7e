#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class FlyingCarController;

// The tutorial of level 1: instruction panels for the flying controls. A steering step ends
// once its direction button has been held long enough in all (the time is summed over the
// level, whichever panel shows); the handler then releases the button in the flying car
// controller and moves to the next panel. A player who has already won a level by its enemy
// objective gets level 1 completed at once instead.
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
  void accumulate(float dt);
  void check_steps();
};

}  // namespace skycar
