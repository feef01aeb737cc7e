/*
 * Finds UI objects by name, reads their labels and clicks their buttons. The label and button
 * functions all start from find_ui_object, so they share its preference for active objects, and a
 * missing name comes back as a null pointer, nullopt or an outcome.
 */
#include "platform/ui/ui_query.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace skycar::ui {

GameObject* find_ui_object(const World& world, std::string_view name) {
  if (GameObject* o = world.find_object(name, false)) return o;
  return world.find_object(name, true);
}

Text* find_label(const World& world, std::string_view object_name) {
  GameObject* o = find_ui_object(world, object_name);
  return o ? o->get_component_in_children<Text>(true) : nullptr;
}

std::optional<std::string> label_text(const World& world, std::string_view object_name) {
  if (Text* t = find_label(world, object_name)) return t->text();
  return std::nullopt;
}

std::string_view to_string(ClickOutcome outcome) {
  switch (outcome) {
    case ClickOutcome::Clicked:
      return "clicked";
    case ClickOutcome::NoObject:
      return "no such object";
    case ClickOutcome::NoButton:
      return "no button on the object";
    case ClickOutcome::NotInteractable:
      return "button not interactable";
    case ClickOutcome::Inactive:
      return "button inactive";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

ClickOutcome click_button(World& world, std::string_view object_name) {
  GameObject* o = find_ui_object(world, object_name);
  if (!o) return ClickOutcome::NoObject;
  Button* b = o->get_component<Button>();
  if (!b) return ClickOutcome::NoButton;
  // Activity is tested before `interactable`, so a button that fails both reports Inactive, and
  // the click runs only once both tests have passed.
  if (!b->is_active_and_enabled()) return ClickOutcome::Inactive;
  if (!b->interactable) return ClickOutcome::NotInteractable;
  b->click();
  return ClickOutcome::Clicked;
}

}  // namespace skycar::ui
