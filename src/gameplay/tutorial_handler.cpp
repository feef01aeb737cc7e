/*
 * Runs a chain of instruction panels: transform, up, down, right, left, missile, bullet, boost,
 * reverse. The button methods only set flags; each frame `update` sums the held times, ends the
 * steps that are done, and moves flight panels between shown and waiting by the vehicle's present
 * form. Ending a step hides its panel and calls the Start method of the next one, which shows its
 * panel unless that step is already done.
 */
#include "gameplay/tutorial_handler.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "common/visibility.hpp"
#include "gameplay/game_play_controller.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "vehicle/flying_car_controller.hpp"

namespace skycar {

namespace {

constexpr float kTutorialDelay = 10.f;  // seconds of game time after the start step
// Seconds of held time in total. A step ends in the first frame its sum exceeds the threshold, so
// two presses of 1.6 seconds complete the up step.
constexpr float kUpHold = 3.f;
constexpr float kDownHold = 1.f;
constexpr float kRightHold = 2.f;
constexpr float kLeftHold = 2.f;

bool active_self_of(const Ref<GameObject>& panel) {
  const GameObject* p = panel.get();
  return p && p->active_self();
}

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
  // Registered before the level test, so `Instance` finds this handler in other levels too, where
  // it stays idle.
  w.instance_slot<TutorialHandler>() = this;

  if (state.get_Level() != 1 || state.get_GameMode() != GameStateHandler::GameMode::ChallengeMode)
    return;
  running_ = true;
  // The method is named by a string, which has to match the name registered in `reflect`.
  invoke("StartTutorial", kTutorialDelay);
  // A player who has already won by an enemy objective does not play the tutorial again.
  if (!state.get_IsFirsTime()) {
    // The win is recorded before "levelComplete" is called, and stays recorded when there is no
    // controller to call.
    LevelSession::Instance(w)->isLevelWin = true;
    if (GamePlayController* controller = scene_gameplay_controller(w))
      controller->call("levelComplete");
  }
}

// Other levels bind the same direction buttons here; their held time teaches nothing.
void TutorialHandler::update() {
  if (!running_) return;
  accumulate(world().time().delta_time());
  check_steps();
  // Both checks come before `follow_vehicle`, so a step that ends in this frame has left the
  // waiting list before that list is shown.
  check_done_steps();
  follow_vehicle();
}

bool TutorialHandler::flying() const {
  const LevelSession* session = LevelSession::Instance(world());
  // Without a session the player counts as not flying, so flight panels wait.
  return session && session->currentPlayerType == LevelSession::CurrentPlayerType::FlyingCar;
}

void TutorialHandler::show_step(const Ref<GameObject>& panel, bool needs_flight) {
  if (!needs_flight || flying()) {
    set_shown(panel, true);
  } else if (std::find(waiting_for_flight_.begin(), waiting_for_flight_.end(), panel) ==
             waiting_for_flight_.end()) {
    // The search above keeps a panel from being listed twice when its step is asked for again.
    waiting_for_flight_.push_back(panel);
  }
}

void TutorialHandler::hide_step(const Ref<GameObject>& panel) {
  set_shown(panel, false);
  // A step can end while its panel is still waiting; left in the list, the panel would appear at
  // the next flight.
  std::erase(waiting_for_flight_, panel);
}

void TutorialHandler::accumulate(float dt) {
  // Counting begins with the level, so time held during the delay before the first panel counts
  // too.
  if (rightBtnPressed) right += dt;
  if (leftBtnPressed) left += dt;
  if (upBtnPressed) up += dt;
  if (downBtnPressed) down += dt;
}

void TutorialHandler::check_steps() {
  FlyingCarController* car = flyingCarController.get();
  // Nothing here lowers the sum, so this test stays true once reached; the flag is what makes the
  // step end only once. The four tests are independent, so steps can end out of order or several
  // in one frame.
  if (right > kRightHold && !rightFlag) {
    rightFlag = true;
    StartLeftTutorial();
    // This releases the button in the car's controller only; `rightBtnPressed` here is left as it
    // is.
    if (car) car->RightButtonLifted();
    hide_step(RightTutorialPanel);
  }
  if (left > kLeftHold && !leftFlag) {
    leftFlag = true;
    if (car) car->LeftButtonLifted();
    hide_step(LeftTutorialPanel);
    StartMissileShootTutorial();
  }
  if (up > kUpHold && !upFlag) {
    upFlag = true;
    if (car) car->UpButtonLifted();
    hide_step(UpTutorialPanel);
    StartDownTutorial();
  }
  if (down > kDownHold && !downFlag) {
    downFlag = true;
    if (car) car->DownButtonLifted();
    hide_step(DownTutorialPanel);
    StartRightTutorial();
  }
}

// The steps closed by their OK button also end when the player does what they ask.
void TutorialHandler::check_done_steps() {
  // A player who transforms before this panel appears never meets this case:
  // `StartCarToFlyCarTutorial` goes straight to the up step.
  if (active_self_of(CarToFlyCarTutorialPanel) && flying()) {
    hide_step(CarToFlyCarTutorialPanel);
    StartUpTutorial();
  }
  struct Done {
    const Ref<GameObject>& panel;
    bool done;
    void (TutorialHandler::*next)();
  };
  for (const Done& d :
       {Done{MissileShootTutorialPanel, missile_done_, &TutorialHandler::StartBulletShootTutorial},
        Done{BulletShootTutorialPanel, bullet_done_, &TutorialHandler::StartRaceTutorial},
        Done{RaceTutorialPanel, race_done_, &TutorialHandler::StartReverseTutorial},
        Done{ReverseTutorialPanel, reverse_done_, nullptr}}) {
    // A flight step done while its panel waits is not ended yet. `follow_vehicle` has to show the
    // panel first, and the step can end in the next frame.
    if (!d.done || !active_self_of(d.panel)) continue;
    hide_step(d.panel);
    // The next method may pass further along: with missile and bullet done but not boost,
    // `StartBulletShootTutorial` calls `StartRaceTutorial` and the bullet panel is not shown. The
    // reverse step is last and has no next method.
    if (d.next) (this->*d.next)();
  }
}

// Steps of the flying controls hide while the player is back in the ground car and come back
// with the flying car.
void TutorialHandler::follow_vehicle() {
  if (flying()) {
    // The exchange empties the member and loops over its old contents, so each waiting panel is
    // shown once per wait.
    for (const Ref<GameObject>& panel : std::exchange(waiting_for_flight_, {}))
      set_shown(panel, true);
    return;
  }
  // The missile and bullet panels are absent because their steps are shown without needing flight.
  for (const Ref<GameObject>* panel :
       {&UpTutorialPanel, &DownTutorialPanel, &RightTutorialPanel, &LeftTutorialPanel,
        &RaceTutorialPanel, &ReverseTutorialPanel}) {
    if (!active_self_of(*panel)) continue;
    set_shown(*panel, false);
    // As the player is not flying here, this call puts the panel on the waiting list.
    show_step(*panel, true);
  }
}

void TutorialHandler::StartTutorial() {
  StartCarToFlyCarTutorial();
}
// A player already in the flying car has done this step.
void TutorialHandler::StartCarToFlyCarTutorial() {
  if (flying()) {
    StartUpTutorial();
  } else {
    set_shown(CarToFlyCarTutorialPanel, true);
  }
}
void TutorialHandler::StartMissileShootTutorial() {
  if (missile_done_) return StartBulletShootTutorial();
  show_step(MissileShootTutorialPanel, false);
}
void TutorialHandler::StartBulletShootTutorial() {
  if (bullet_done_) return StartRaceTutorial();
  show_step(BulletShootTutorialPanel, false);
}
void TutorialHandler::StartUpTutorial() {
  // Nothing is passed on when up is already done: `check_steps` started the down step when it set
  // the flag. The other three directions work the same way.
  if (!upFlag) show_step(UpTutorialPanel, true);
}
void TutorialHandler::StartDownTutorial() {
  if (!downFlag) show_step(DownTutorialPanel, true);
}
void TutorialHandler::StartRightTutorial() {
  if (!rightFlag) show_step(RightTutorialPanel, true);
}
void TutorialHandler::StartLeftTutorial() {
  if (!leftFlag) show_step(LeftTutorialPanel, true);
}
void TutorialHandler::StartRaceTutorial() {
  if (race_done_) return StartReverseTutorial();
  show_step(RaceTutorialPanel, true);
}
void TutorialHandler::StartReverseTutorial() {
  if (!reverse_done_) show_step(ReverseTutorialPanel, true);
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
      .method("MissileButtonPressed", &T::MissileButtonPressed)
      .method("BulletButtonPressed", &T::BulletButtonPressed)
      .method("SpeedButtonPressed", &T::SpeedButtonPressed)
      .method("ReverseButtonPressed", &T::ReverseButtonPressed)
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
