/*
 * Gives tests a small level to act on: one behaviour counts the pause and resume calls it
 * receives, the other holds the level's state flags. Both are reached through reflection, so a
 * test registers them with its world before it adds them.
 */
#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar::desktop {

// Stand-ins with the class names and members the front end looks for in a level.
class FakeController : public Behaviour<FakeController> {
 public:
  static constexpr std::string_view kClassName = "GamePlayController";
  // Calls arrive by these strings, so they must stay as they are even if a C++ method is renamed.
  static void reflect(Reflect<FakeController>& r) {
    r.method("btn_pause", &FakeController::btn_pause)
        .method("pause_by_game", &FakeController::pause_by_game)
        .method("btn_resume", &FakeController::btn_resume);
  }
  void btn_pause() { ++pauses; }
  void pause_by_game() { ++pauses_by_game; }
  void btn_resume() { ++resumes; }
  int pauses = 0;
  int pauses_by_game = 0;  // without the pause panel's ad
  int resumes = 0;
};

class FakeSession : public Behaviour<FakeSession> {
 public:
  static constexpr std::string_view kClassName = "Constants1";
  static void reflect(Reflect<FakeSession>& r) {
    r.field("isLevelWin", &FakeSession::isLevelWin)
        .field("isLevelFail", &FakeSession::isLevelFail)
        .field("isLevelPause", &FakeSession::isLevelPause);
  }
  // All three start false, which stands for a level still being played.
  bool isLevelWin = false;
  bool isLevelFail = false;
  bool isLevelPause = false;
};

inline void register_fake_gameplay(World& world) {
  world.classes().add(ClassInfo::of<FakeController>());
  world.classes().add(ClassInfo::of<FakeSession>());
}

}  // namespace skycar::desktop
