#pragma once

#include "platform/core/system.hpp"

namespace skycar::input {

// Checks the bindings by class of every button of a scene (hidden ones too) once the scene is
// built: an unknown class or operation is an error line naming both and the button.
class BindingCheck : public System {
 public:
  void scene_loaded(World& world) override;
};

}  // namespace skycar::input
