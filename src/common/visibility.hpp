#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace skycar {

// Shows or hides a panel, button or camera object of the scene; a reference the scene left
// empty is skipped rather than crashing the level.
inline void set_shown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}

}  // namespace skycar
