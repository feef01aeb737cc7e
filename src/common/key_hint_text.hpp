#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

namespace input {
class KeyBindings;
}
namespace ui {
class Text;
}

// A label naming keys as they are bound now: each "{action}" of its authored text shows that
// action's keys ("{up}: accelerate" reads "Up/W: accelerate"), in the language shown, and a
// rebinding shows at once. The label holds the text as drawn.
class KeyHintText : public Behaviour<KeyHintText> {
 public:
  static constexpr std::string_view kClassName = "KeyHintText";

  std::string authored;

  void on_enable() override { refresh(); }
  void update() override { refresh(); }

 private:
  void refresh();
};

// The authored text with every "{action}" replaced by the action's keys as players read them
// ("Up Arrow/W"), their names put through `translate`; an action with no key, or not known, is
// named as players read it.
std::string fill_key_names(std::string_view authored, const input::KeyBindings* bindings,
                           const std::function<std::string(std::string_view)>& translate);

}  // namespace skycar
