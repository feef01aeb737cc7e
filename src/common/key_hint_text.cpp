#include "common/key_hint_text.hpp"

#include "platform/core/world.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/translations.hpp"

namespace skycar {

namespace {

std::string keys_of(std::string_view action, const input::KeyBindings* bindings) {
  const input::KeyBindings::Action* a = bindings ? bindings->find(action) : nullptr;
  if (!a || a->keys.empty()) return input::readable_name(action);
  std::string out;
  for (const std::string& k : a->keys) out += (out.empty() ? "" : "/") + k;
  return out;
}

}  // namespace

std::string fill_key_names(std::string_view authored, const input::KeyBindings* bindings) {
  std::string out;
  std::size_t at = 0;
  while (at < authored.size()) {
    std::size_t open = authored.find('{', at);
    std::size_t close = open == std::string_view::npos ? open : authored.find('}', open);
    if (close == std::string_view::npos) break;
    out += authored.substr(at, open - at);
    out += keys_of(authored.substr(open + 1, close - open - 1), bindings);
    at = close + 1;
  }
  out += authored.substr(std::min(at, authored.size()));
  return out;
}

// Cheap enough to do each frame while shown, and it follows a rebinding or another language
// at once: the authored text is translated first and the keys are filled in after.
void KeyHintText::refresh() {
  auto* text = game_object().get_component<ui::Text>();
  if (!text) return;
  std::string shown =
      fill_key_names(ui::shown_text(world(), authored), world().find_service<input::KeyBindings>());
  if (shown != text->text()) text->set_text(std::move(shown));
}

}  // namespace skycar
