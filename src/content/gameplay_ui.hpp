#pragma once

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace skycar {
class GameObjectsContainer;
class TutorialHandler;
}  // namespace skycar

namespace skycar::content {

// What the rest of the gameplay scene wires to the screens.
struct GameplayScreens {
  // The touch layer's elements: 0 the HUD (never switched), 1 the ground controls, 2 and 3
  // the flying car's steering and its weapons.
  std::vector<Ref<GameObject>> touch_elements;
  Ref<ui::Button> transform_button;
  Ref<GameObject> boundary_warning;  // "Return to the city", hidden
  Ref<GameObject> objective_marker;  // moved over (or towards) the target each frame
  Ref<ui::Text> objective_marker_text;
  Ref<GameObject> missile_lock;  // "MISSILE LOCKED", hidden
};

// The gameplay screens on the 1280x720 canvas: HUD, both vehicles' controls, the objective
// dialogue and the pause, won, lost, rate and time-up panels. Fills the registry's UIContainer
// and its clock label; every widget is an object named after the field that reaches it.
// `health_max` is the health bar's full value; `with_tutorial` also binds the flying car's
// direction buttons to the tutorial's handlers.
GameplayScreens build_gameplay_ui(World& world, GameObjectsContainer& registry, float health_max,
                                  bool with_tutorial);

// The tutorial's nine instruction panels, hidden, on their own canvas. Panels the tutorial
// does not close itself carry an OK button that closes them and starts the next step; the
// transform panel also closes when the player transforms. Their labels keep the authored
// touch wording and draw one naming the keys or pad buttons as bound; the panels move off the
// target, the marker and the player's vehicle.
void build_tutorial_panels(World& world, TutorialHandler& tutorial);

}  // namespace skycar::content
