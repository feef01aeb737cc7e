#include "common/key_hint_text.hpp"

#include "platform/core/world.hpp"
#include "platform/input/control_names.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/translations.hpp"

namespace skycar {

std::string fill_key_names(std::string_view authored, const input::KeyBindings* bindings,
                           const std::function<std::string(std::string_view)>& translate) {
  auto keys = [&](std::string_view action) -> std::optional<std::string> {
    const input::KeyBindings::Action* a = bindings ? bindings->find(action) : nullptr;
    if (!a || a->keys.empty()) return translate(input::readable_name(action));
    std::string out;
    for (const std::string& k : a->keys) {
      std::string label = input::control_label(k);
      if (!out.empty()) out += '/';
      out += label.size() == 1 ? label : translate(label);
    }
    return out;
  };
  return input::fill_actions(authored, keys).value_or(std::string(authored));
}

// Cheap enough to do each frame while shown, and it follows a rebinding or another language
// at once: the authored text is translated first and the keys are filled in after.
void KeyHintText::refresh() {
  auto* text = game_object().get_component<ui::Text>();
  if (!text) return;
  auto translate = [this](std::string_view t) { return ui::shown_text(world(), t); };
  std::string shown = fill_key_names(ui::shown_text(world(), authored),
                                     world().find_service<input::KeyBindings>(), translate);
  if (shown != text->text()) text->set_text(std::move(shown));
}

}  // namespace skycar
