#include "platform/render/desktop/play_pause.hpp"

#include <initializer_list>
#include <string_view>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar::desktop {

namespace {

constexpr std::string_view kController = "GamePlayController";
constexpr std::string_view kSession = "Constants1";
constexpr std::string_view kOptions = "OptionsPanel";

// The first live component of a class known only by name.
Component* live(World& world, std::string_view class_name) {
  const ClassInfo* info = world.classes().find(class_name);
  return info && info->find_first ? info->find_first(world) : nullptr;
}

bool flag(World& world, Component* c, std::string_view field) {
  const Member* m = c->class_info().find(field);
  return m && m->kind != Member::Kind::Method && value_to_bool(m->read(world, c));
}

// The controller's operation without arguments; false when it has none of that name.
bool call(World& world, std::string_view operation) {
  Component* controller = live(world, kController);
  const Member* m = controller ? controller->class_info().find(operation) : nullptr;
  if (!m || m->kind != Member::Kind::Method || m->arity != 0) return false;
  m->invoke(world, controller, {});
  return true;
}

// The first of the named buttons the scene has, else the controller's operation.
bool press(World& world, std::initializer_list<std::string_view> buttons,
           std::string_view operation) {
  for (std::string_view name : buttons) {
    if (GameObject* o = ui::find_ui_object(world, name)) {
      auto* b = o->get_component<ui::Button>();
      return b && b->click();
    }
  }
  return call(world, operation);
}

}  // namespace

PlayState play_state(World& world) {
  if (!live(world, kController)) return PlayState::NoLevel;
  Component* session = live(world, kSession);
  if (session && (flag(world, session, "isLevelWin") || flag(world, session, "isLevelFail")))
    return PlayState::Ended;
  if (session && flag(world, session, "isLevelPause")) return PlayState::Paused;
  // The objective dialogue holds the clock too, without the pause flag: not ours to pause.
  if (world.time().time_scale() < 0.01f) return PlayState::Paused;
  return PlayState::Running;
}

bool pause_play(World& world) {
  return play_state(world) == PlayState::Running && press(world, {"btn_pause"}, "btn_pause");
}

bool pause_play_by_game(World& world) {
  if (play_state(world) != PlayState::Running) return false;
  if (GameObject* o = ui::find_ui_object(world, "btn_pause")) {
    auto* b = o->get_component<ui::Button>();
    if (!b || !b->clickable()) return false;
  }
  return call(world, "pause_by_game") || pause_play(world);
}

bool resume_play(World& world) {
  Component* session = live(world, kSession);
  if (play_state(world) != PlayState::Paused || !session || !flag(world, session, "isLevelPause"))
    return false;
  return press(world, {"btnResume", "btn_resume"}, "btn_resume");
}

bool toggle_pause(World& world) {
  // The options over the pause panel: the key that closes them must not resume the level too.
  GameObject* options = ui::find_ui_object(world, kOptions);
  if (options && options->active_in_hierarchy()) return false;
  return pause_play(world) || resume_play(world);
}

}  // namespace skycar::desktop
