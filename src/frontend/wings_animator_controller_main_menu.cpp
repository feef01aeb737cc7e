/*
 * Alternates two animator triggers with a pair of routines that start each other. Enabling the
 * object starts OpenWings; after its wait each routine fires its trigger and, as its last step,
 * starts the other.
 */
#include "frontend/wings_animator_controller_main_menu.hpp"

#include "platform/world/animator.hpp"
#include "state/game_state_handler.hpp"

namespace skycar {

void WingsAnimatorControllerMainMenu::on_enable() {
  // Opens at 1 second, closes at 4, opens again at 7.
  start_routine(OpenWings(kFirstOpen));
}

void WingsAnimatorControllerMainMenu::fire(const std::string& trigger) {
  if (Animator* animator = wingsAnimator.get()) animator->set_trigger(trigger);
}

// The trigger names are the game state store's, read when they fire.
Routine WingsAnimatorControllerMainMenu::OpenWings(float delay) {
  co_await wait_seconds(delay);
  GameStateHandler* state = GameStateHandler::Instance(world());
  // The literal stands in when the scene has no GameStateHandler.
  fire(state ? state->_wingsOpen : "Open");
  start_routine(CloseWings(kAlternateEvery));
}

Routine WingsAnimatorControllerMainMenu::CloseWings(float delay) {
  co_await wait_seconds(delay);
  GameStateHandler* state = GameStateHandler::Instance(world());
  fire(state ? state->_wingsClose : "Close");
  start_routine(OpenWings(kAlternateEvery));
}

}  // namespace skycar
