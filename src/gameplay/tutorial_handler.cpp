#include "gameplay/tutorial_handler.hpp"

#include <string>
#include "common/visibility.hpp"
#include "gameplay/game_play_controller.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "vehicle/flying_car_controller.hpp"

namespace skycar {

namespace {

constexpr float kTutorialDelay = 10.f;  // seconds of game time after the start step
constexpr float kUpHold = 3.f;
constexpr float kDownHold = 1.f;
constexpr float kRightHold = 2.f;
constexpr float kLeftHold = 2.f;

}  // namespace

TutorialHandler* TutorialHandler::Instance(World& world) {
  Component* registered = world.instance_slot<TutorialHandler>().get();
  return static_cast<TutorialHandler*>(registered);
}

void TutorialHandler::start() {
  World& w = world();
  GameStateHandler& state = *GameStateHandler::Instance(w);
  const EnumInfo& modes = describe_enum(GameStateHandler::GameMode{});
  const std::string_view* mode = modes.name_of(static_cast<int>(state.get_GameMode()));
  w.log().info("Game Mode : " + std::string(mode ? *mode : std::string_view()));
  w.instance_slot<TutorialHandler>() = this;

  if (state.get_Level() != 1 || state.get_GameMode() != GameStateHandler::GameMode::ChallengeMode)
    return;
  invoke("StartTutorial", kTutorialDelay);
  // A player who has already won by an enemy objective does not play the tutorial again.
  if (!state.get_IsFirsTime()) {
    LevelSession::Instance(w)->isLevelWin = true;
    if (GamePlayController* controller = scene_gameplay_controller(w))
      controller->call("levelComplete");
  }
}

void TutorialHandler::update() {
  accumulate(world().time().delta_time());
  check_steps();
}

void TutorialHandler::accumulate(float dt) {
  if (rightBtnPressed) right += dt;
  if (leftBtnPressed) left += dt;
  if (upBtnPressed) up += dt;
  if (downBtnPressed) down += dt;
}

void TutorialHandler::check_steps() {
  FlyingCarController* car = flyingCarController.get();
  if (right > kRightHold && !rightFlag) {
    rightFlag = true;
    StartLeftTutorial();
    if (car) car->RightButtonLifted();
    set_shown(RightTutorialPanel, false);
  }
  if (left > kLeftHold && !leftFlag) {
    leftFlag = true;
    if (car) car->LeftButtonLifted();
    set_shown(LeftTutorialPanel, false);
    StartMissileShootTutorial();
  }
  if (up > kUpHold && !upFlag) {
    upFlag = true;
    if (car) car->UpButtonLifted();
    set_shown(UpTutorialPanel, false);
    StartDownTutorial();
  }
  if (down > kDownHold && !downFlag) {
    downFlag = true;
    if (car) car->DownButtonLifted();
    set_shown(DownTutorialPanel, false);
    StartRightTutorial();
  }
}

void TutorialHandler::StartTutorial() {
  StartCarToFlyCarTutorial();
}
void TutorialHandler::StartCarToFlyCarTutorial() {
  set_shown(CarToFlyCarTutorialPanel, true);
}
void TutorialHandler::StartMissileShootTutorial() {
  set_shown(MissileShootTutorialPanel, true);
}
void TutorialHandler::StartBulletShootTutorial() {
  set_shown(BulletShootTutorialPanel, true);
}
void TutorialHandler::StartUpTutorial() {
  set_shown(UpTutorialPanel, true);
}
void TutorialHandler::StartDownTutorial() {
  set_shown(DownTutorialPanel, true);
}
void TutorialHandler::StartRightTutorial() {
  set_shown(RightTutorialPanel, true);
}
void TutorialHandler::StartLeftTutorial() {
  set_shown(LeftTutorialPanel, true);
}
void TutorialHandler::StartRaceTutorial() {
  set_shown(RaceTutorialPanel, true);
}
void TutorialHandler::StartReverseTutorial() {
  set_shown(ReverseTutorialPanel, true);
}

void TutorialHandler::reflect(Reflect<TutorialHandler>& r) {
  using T = TutorialHandler;
  r.field("flyingCarController", &T::flyingCarController)
      .field("right", &T::right)
      .field("left", &T::left)
      .field("up", &T::up)
      .field("down", &T::down)
      .field("rightFlag", &T::rightFlag)
      .field("leftFlag", &T::leftFlag)
      .field("upFlag", &T::upFlag)
      .field("downFlag", &T::downFlag)
      .field("rightBtnPressed", &T::rightBtnPressed)
      .field("leftBtnPressed", &T::leftBtnPressed)
      .field("upBtnPressed", &T::upBtnPressed)
      .field("downBtnPressed", &T::downBtnPressed)
      .method("RightButtonPressed", &T::RightButtonPressed)
      .method("RightButtonLifted", &T::RightButtonLifted)
      .method("LeftButtonPressed", &T::LeftButtonPressed)
      .method("LeftButtonLifted", &T::LeftButtonLifted)
      .method("UpButtonPressed", &T::UpButtonPressed)
      .method("UpButtonLifted", &T::UpButtonLifted)
      .method("DownButtonPressed", &T::DownButtonPressed)
      .method("DownButtonLifted", &T::DownButtonLifted)
      .method("StartTutorial", &T::StartTutorial)
      .method("StartCarToFlyCarTutorial", &T::StartCarToFlyCarTutorial)
      .method("StartMissileShootTutorial", &T::StartMissileShootTutorial)
      .method("StartBulletShootTutorial", &T::StartBulletShootTutorial)
      .method("StartUpTutorial", &T::StartUpTutorial)
      .method("StartDownTutorial", &T::StartDownTutorial)
      .method("StartRightTutorial", &T::StartRightTutorial)
      .method("StartLeftTutorial", &T::StartLeftTutorial)
      .method("StartRaceTutorial", &T::StartRaceTutorial)
      .method("StartReverseTutorial", &T::StartReverseTutorial);
}

}  // namespace skycar
