#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skycar {
class GameObject;
class World;
}  // namespace skycar

namespace skycar::ui {

class Text;

// Lookups by object name for the headless runner and tests. When several objects share a
// name, an active one wins over an inactive one.
GameObject* find_ui_object(const World& world, std::string_view name);

// The label of the named object: a Text on it, else the first Text below it (active or not).
Text* find_label(const World& world, std::string_view object_name);
std::optional<std::string> label_text(const World& world, std::string_view object_name);

enum class ClickOutcome { Clicked, NoObject, NoButton, NotInteractable, Inactive };
std::string_view to_string(ClickOutcome outcome);

// Clicks the Button on the named object, as a player's tap would.
ClickOutcome click_button(World& world, std::string_view object_name);

}  // namespace skycar::ui
