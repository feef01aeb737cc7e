/*
 * Looks up a UI object by name and returns its HoldButton, or null when either the object or the
 * component is missing.
 */
#include "platform/input/input_query.hpp"

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar::input {

HoldButton* find_hold_button(const World& world, std::string_view object_name) {
  GameObject* o = ui::find_ui_object(world, object_name);
  return o ? o->get_component<HoldButton>() : nullptr;
}

}  // namespace skycar::input
