#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/binding_list.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

// A push button. A click runs its bindings in order, but only while the button is
// interactable and its object active.
class Button : public WidgetBehaviour<Button> {
 public:
  static constexpr std::string_view kClassName = "Button";
  static void reflect(Reflect<Button>& r);

  void bind(Component& target, std::string operation, Value arg = {}) {
    on_click.bind(target, std::move(operation), std::move(arg));
  }
  void bind_by_class(std::string class_name, std::string operation, Value arg = {}) {
    on_click.bind_by_class(std::move(class_name), std::move(operation), std::move(arg));
  }
  void add_listener(std::function<void()> listener) { on_click.add_listener(std::move(listener)); }

  // Whether the click was taken. The button may be gone when this returns (a binding may
  // switch scenes).
  bool click();
  bool clickable() const { return interactable && is_active_and_enabled(); }

  bool interactable = true;
  // Drawn as the chosen one of a group (the sound switch that is on, the open tab).
  bool selected = false;
  std::string label;
  Color color{0.25f, 0.25f, 0.3f, 1.f};
  BindingList on_click;
};

}  // namespace skycar::ui
