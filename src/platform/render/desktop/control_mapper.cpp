#include "platform/render/desktop/control_mapper.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/input_query.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"
#include "platform/render/desktop/play_pause.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar::desktop {

namespace {

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The first clickable of the named buttons: of the menu on top while one is, else of the scene.
bool click_first(World& world, const MenuOnTop& top, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    ui::Button* b = nullptr;
    if (top.kind == MenuOnTop::Kind::Menu) {
      b = top.button(name);
    } else if (GameObject* o = ui::find_ui_object(world, name)) {
      b = o->get_component<ui::Button>();
    }
    // The click may switch scenes: nothing of the old scene is touched after it.
    if (b && b->clickable()) return b->click();
  }
  return false;
}

// The key the pad presses for game code that reads keys: the data's first, kept across rebinds.
std::string stand_in(const ControlAction& a) {
  if (!a.stand_in_key.empty()) return a.stand_in_key;
  return a.keys.empty() ? std::string{} : a.keys.front();
}

}  // namespace

ControlMapper::ControlMapper(World& world, ControlsTable table)
    : world_(world), table_(std::move(table)) {}

void ControlMapper::key(std::string_view name, bool down) {
  std::string key(name);
  if (down == keys_held_.contains(key)) return;  // the system's key repeat, or a stray release
  if (down) {
    keys_held_.insert(key);
  } else {
    keys_held_.erase(key);
  }
  auto* keyboard = world_.find_service<input::Keyboard>();
  bool used = false;
  if (!capturing()) {  // else the options read this key from the keyboard
    bool earlier = false;
    for (const ControlAction& a : table_.actions)
      if (contains(a.keys, name)) earlier = set_source(a, "key:" + key, down, earlier) || earlier;
    used = earlier;
  }
  if (down) focus_.show();
  // A press that a menu, a dialogue or the pause used is not seen by the game as well.
  if (down && used) {
    used_keys_.insert(key);
    return;
  }
  if (!down && used_keys_.erase(key)) return;
  if (!keyboard) return;
  if (down) {
    keyboard->press(name);
  } else {
    keyboard->release(name);
  }
}

bool ControlMapper::capturing() const {
  auto* b = world_.find_service<input::KeyBindings>();
  return b && b->capturing();
}

// The player's bindings replace the table's keys and pad controls whenever they change.
void ControlMapper::follow_bindings() {
  auto* b = world_.find_service<input::KeyBindings>();
  // The revision seen last starts at 0, so the table's own keys stay in use until the bindings
  // report another number.
  if (!b || b->revision() == bindings_revision_) return;
  bindings_revision_ = b->revision();
  for (ControlAction& a : table_.actions) {
    const input::KeyBindings::Action* bound = b->find(a.name);
    if (!bound) continue;
    auto state = states_.find(a.name);
    if (state != states_.end() && !state->second.sources.empty()) {
      state->second.sources.clear();
      stop(a, state->second);
    }
    // Saved before the keys are overwritten, or the pad would start pressing the newly bound key
    // instead.
    if (a.stand_in_key.empty() && !a.keys.empty()) a.stand_in_key = a.keys.front();
    a.keys = bound->keys;
    a.pad = bound->pad;
  }
}

void ControlMapper::set_pad(const std::set<std::string>& held) {
  if (auto* b = world_.find_service<input::KeyBindings>(); b && b->capturing()) {
    if (b->capturing() == input::KeyBindings::Device::Pad)
      for (const std::string& p : held)
        if (!pad_held_.contains(p)) b->offer_pad(p);
    pad_held_ = held;
    return;
  }
  std::set<std::string> used;  // pad presses an earlier action used
  for (const ControlAction& a : table_.actions) {
    for (const std::string& p : a.pad) {
      bool now = held.contains(p);
      if (now == pad_held_.contains(p)) continue;
      if (set_source(a, "pad:" + p, now, used.contains(p))) used.insert(p);
    }
  }
  if (std::any_of(held.begin(), held.end(),
                  [&](const std::string& p) { return !pad_held_.contains(p); }))
    focus_.show();
  pad_held_ = held;
}

void ControlMapper::update() {
  follow_bindings();
  for (const ControlAction& a : table_.actions) {
    auto it = states_.find(a.name);
    if (it != states_.end() && !it->second.sources.empty()) take_hold_buttons(a, it->second);
  }
}

void ControlMapper::release_all() {
  for (const ControlAction& a : table_.actions) {
    auto it = states_.find(a.name);
    if (it == states_.end() || it->second.sources.empty()) continue;
    it->second.sources.clear();
    stop(a, it->second);
  }
  // Releases queue behind presses not yet seen by the game, so each key is let go by name.
  if (auto* keyboard = world_.find_service<input::Keyboard>())
    for (const std::string& k : keys_held_) keyboard->release(k);
  keys_held_.clear();
  used_keys_.clear();
  pad_held_.clear();
}

bool ControlMapper::held(std::string_view action) const {
  auto it = states_.find(action);
  return it != states_.end() && !it->second.sources.empty();
}

bool ControlMapper::set_source(const ControlAction& action, const std::string& source, bool down,
                               bool used_before) {
  ActionState& state = states_[action.name];
  bool was_held = !state.sources.empty();
  if (down) {
    state.sources.insert(source);
  } else {
    state.sources.erase(source);
  }
  bool is_held = !state.sources.empty();
  bool from_pad = source.starts_with("pad:");
  if (auto* b = world_.find_service<input::KeyBindings>(); b && down)
    b->set_in_use(from_pad ? input::KeyBindings::Device::Pad : input::KeyBindings::Device::Keys);
  bool used = false;
  if (is_held && !was_held) used = start(action, state, from_pad, used_before);
  if (!is_held && was_held) stop(action, state);
  return used;
}

bool ControlMapper::start(const ControlAction& action, ActionState& state, bool from_pad,
                          bool used_before) {
  if (auto* touch = world_.find_service<input::TouchControls>())
    for (const std::string& i : action.inputs) touch->press_input(i);
  take_hold_buttons(action, state);
  if (!action.axis.empty()) update_axes();
  if (action.screenshot) screenshot_asked_ = true;
  // One press does one thing: the first of its actions that acts takes it.
  bool used = !used_before && act(action);
  // A pad stands in for the action's first key, so game code reading keys sees the pad too.
  auto* keyboard = world_.find_service<input::Keyboard>();
  if (from_pad && !used && !used_before && keyboard && !stand_in(action).empty()) {
    keyboard->press(stand_in(action));
    state.pad_key = true;
  }
  return used;
}

// The action's clicks, pause and menu moves; true when one of them used the press. A screen
// that blocks the keys (an ad loading) swallows them.
bool ControlMapper::act(const ControlAction& action) {
  bool acts = !action.click.empty() || action.pause || !action.menu.empty();
  if (!acts) return false;
  MenuOnTop top = menu_on_top(world_);
  if (top.kind == MenuOnTop::Kind::Blocked) return true;
  if (!action.click.empty() && click_first(world_, top, action.click)) return true;
  // A paused level resumes only from its pause panel, not from a screen over it.
  bool pause_on_top = top.button("btnResume") || top.button("btn_resume");
  if (action.pause && (top.kind == MenuOnTop::Kind::Play || pause_on_top) && toggle_pause(world_))
    return true;
  if (action.menu == "press") return focus_.press(world_);
  if (!action.menu.empty()) return focus_.move(world_, MenuFocus::parse(action.menu));
  return false;
}

void ControlMapper::stop(const ControlAction& action, ActionState& state) {
  // A held button may have gone since it was pressed, so each reference is checked before use.
  for (Ref<input::HoldButton>& b : state.holding)
    if (b) b->release();
  state.holding.clear();
  if (auto* touch = world_.find_service<input::TouchControls>())
    for (const std::string& i : action.inputs) touch->release_input(i);
  auto* keyboard = world_.find_service<input::Keyboard>();
  if (state.pad_key && keyboard) keyboard->release(stand_in(action));
  state.pad_key = false;
  if (!action.axis.empty()) update_axes();
}

void ControlMapper::take_hold_buttons(const ControlAction& action, ActionState& state) {
  // Buttons that are gone or were let go by something else are dropped first; the loop below can
  // then press them again while the action is still held. Skipping buttons that are already held
  // also keeps the list free of duplicates.
  std::erase_if(state.holding, [](const Ref<input::HoldButton>& b) { return !b || !b->held(); });
  for (const std::string& name : action.hold) {
    input::HoldButton* b = input::find_hold_button(world_, name);
    if (!b || b->held()) continue;  // missing, or already held (by the mouse, or by us)
    if (b->press()) state.holding.emplace_back(b);
  }
}

void ControlMapper::update_axes() {
  std::map<std::string, float, std::less<>> now;
  for (const ControlAction& a : table_.actions) {
    if (a.axis.empty()) continue;
    // The lookup creates the axis at 0 even when its action is idle, which is how a released axis
    // gets written back to 0. Contributions add up: -1 and +1 held together give 0, and two of +1
    // give 2, clamped to 1 below.
    float& v = now[a.axis];
    if (held(a.name)) v += a.axis_value;
  }
  auto* touch = world_.find_service<input::TouchControls>();
  for (auto& [axis, value] : now) {
    value = std::clamp(value, -1.f, 1.f);
    auto it = axes_.find(axis);
    // Only changes are written, so on-screen controls that move the same axis keep it.
    if (it != axes_.end() && it->second == value) continue;
    // An axis not recorded yet counts as changed, so the first call writes each axis in the table,
    // zeros included.
    axes_[axis] = value;
    if (touch) touch->set_axis(axis, value);
  }
}

}  // namespace skycar::desktop
