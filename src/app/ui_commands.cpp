/*
 * Gives scripts their commands for labels, buttons, keys and touch controls. add_ui_commands ties
 * each handler to a script word; a handler gets the runner, through which it reaches the world,
 * and the parsed line. A malformed line raises ScriptError, while a text, click or press that
 * turns out otherwise than the script wanted raises ScriptFailure, whose message names the thing
 * wanted and then what was seen.
 */
#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/input_query.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/translations.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar {

namespace {

void expect_text(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.empty()) throw ScriptError("usage: expect-text NAME TEXT");
  std::string want = l.text_after(1);
  auto seen = ui::label_text(r.world(), l.words[0]);
  // A missing label fails even when the wanted text is empty, and the message tells that case from
  // a label with the wrong text.
  if (!seen || *seen != want)
    throw ScriptFailure("text of " + l.words[0] + " \"" + want + "\", saw " +
                        (seen ? "\"" + *seen + "\"" : "no label"));
}

// What the player reads on the object: its button's label, else its label, translated, with
// what the label makes as it is drawn (a tip naming the key bound now).
void expect_drawn(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.empty()) throw ScriptError("usage: expect-drawn NAME TEXT");
  std::string want = l.text_after(1);
  World& world = r.world();
  auto translate = [&world](std::string_view t) { return ui::shown_text(world, t); };
  std::optional<std::string> seen;
  // A button with an empty label still counts as seen, so the label lookup below is skipped; it
  // runs only when the object or its button is missing.
  if (GameObject* o = ui::find_ui_object(world, l.words[0]))
    if (auto* b = o->get_component<ui::Button>()) seen = translate(b->label);
  if (!seen)
    if (ui::Text* label = ui::find_label(world, l.words[0])) seen = label->drawn_text(translate);
  if (!seen || *seen != want)
    throw ScriptFailure("drawn on " + l.words[0] + " \"" + want + "\", saw " +
                        (seen ? "\"" + *seen + "\"" : "no label"));
}

// As if the player's last action came from that device, as the window's keyboard and pad do.
void controls_device(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1 || (l.words[0] != "keys" && l.words[0] != "pad"))
    throw ScriptError("usage: controls-device keys|pad");
  auto* bindings = r.world().find_service<input::KeyBindings>();
  if (!bindings) throw ScriptError("no key bindings in this scene");
  bindings->set_in_use(l.words[0] == "pad" ? input::KeyBindings::Device::Pad
                                           : input::KeyBindings::Device::Keys);
}

void key(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) throw ScriptError("usage: key NAME");
  if (!r.world().service<input::Keyboard>().tap(l.words[0]))
    throw ScriptError("unknown key '" + l.words[0] + "'");
}

void touch_input(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2 || (l.words[1] != "down" && l.words[1] != "up"))
    throw ScriptError("usage: input NAME down|up");
  auto& touch = r.world().service<input::TouchControls>();
  // Down and up are separate lines, so a script can let frames pass between them; nothing here
  // releases an input on its own.
  if (l.words[1] == "down") {
    touch.press_input(l.words[0]);
  } else {
    touch.release_input(l.words[0]);
  }
}

void click(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) throw ScriptError("usage: click NAME");
  auto outcome = ui::click_button(r.world(), l.words[0]);
  if (outcome != ui::ClickOutcome::Clicked)
    throw ScriptFailure("a button " + l.words[0] + " to click, saw " +
                        std::string(ui::to_string(outcome)));
}

// Holds on-screen hold buttons together, as fingers would, for that much real time.
void press(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) throw ScriptError("usage: press BUTTON[,BUTTON...] SECONDS");
  // Read before any button goes down, so a bad number stops the command with nothing held.
  double seconds = seconds_arg(l.words[1]);
  std::vector<Ref<input::HoldButton>> held;
  // Walks the comma list: for "A,B" the first round takes "A" and sets from to 2, the second finds
  // no comma, takes "B" and sets from to 4, past the size of 3, which ends the loop. Because the
  // test is <=, a trailing comma gives one more, empty name to look up.
  for (std::size_t from = 0; from <= l.words[0].size();) {
    std::size_t comma = std::min(l.words[0].find(',', from), l.words[0].size());
    std::string name = l.words[0].substr(from, comma - from);
    input::HoldButton* button = input::find_hold_button(r.world(), name);
    if (!button) throw ScriptError("no hold button '" + name + "'");
    if (!button->press()) throw ScriptFailure("hold button " + name + " to press, saw it refused");
    held.emplace_back(button);
    from = comma + 1;
  }
  // Time runs only after the last press, so all the buttons are down together for the whole span.
  r.run_seconds(seconds);
  // A button whose scene went away meanwhile has nothing left to let go of.
  for (auto& button : held)
    if (button) button->release();
}

}  // namespace

void add_ui_commands(ScriptRunner& r) {
  r.add_command("expect-text", expect_text);
  r.add_command("expect-drawn", expect_drawn);
  r.add_command("controls-device", controls_device);
  r.add_command("key", key);
  r.add_command("input", touch_input);
  r.add_command("click", click);
  r.add_command("press", press);
}

}  // namespace skycar
