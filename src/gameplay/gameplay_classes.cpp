/*
 * Hands the world's class registry one ClassInfo for each gameplay component listed here. Each
 * entry is built from the class itself, so a component added to this function needs its own header
 * included above.
 */
#include "gameplay/gameplay_classes.hpp"

#include "gameplay/game_play_controller.hpp"
#include "gameplay/game_win_conditions.hpp"
#include "gameplay/level_controller.hpp"
#include "gameplay/level_start_camera.hpp"
#include "gameplay/trigger_to_change_car.hpp"
#include "gameplay/tutorial_handler.hpp"

namespace skycar {

void register_gameplay_classes(World& world) {
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<GamePlayController>());
  classes.add(ClassInfo::of<TriggerToChangeCar>());
  classes.add(ClassInfo::of<LevelController>());
  classes.add(ClassInfo::of<GameWinConditions>());
  classes.add(ClassInfo::of<LevelStartCamera>());
  classes.add(ClassInfo::of<TutorialHandler>());
}

}  // namespace skycar
