/*
 * Loads a small scene whose buttons are bound by class and operation name, and checks that the log
 * reports exactly the bindings that cannot be resolved. The sink and the input installation come
 * before the load, because the check runs as part of it. The errors are then compared as an
 * ordered list, so a missing, extra or misplaced report fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/install_input.hpp"
#include "platform/ui/button.hpp"

namespace skycar::input {
namespace {

// Registers two methods and one field under its class name. UpButtonLifted is not registered,
// which makes the hold button's release binding the unsound one.
struct Pilot : Behaviour<Pilot> {
  static constexpr std::string_view kClassName = "Pilot";
  bool armed = false;
  void btn_pause() {}
  void UpButtonPressed() {}
  static void reflect(Reflect<Pilot>& r) {
    r.method("btn_pause", &Pilot::btn_pause)
        .method("UpButtonPressed", &Pilot::UpButtonPressed)
        .field("armed", &Pilot::armed);
  }
};

// Keeps the order in which the errors were logged, and drops lines of other levels so that they
// cannot disturb the comparison.
std::vector<std::string> errors(const CapturingSink& log) {
  std::vector<std::string> out;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Error) out.push_back(line.text);
  return out;
}

// Bindings by class are checked once the scene is built, on hidden panels too.
TEST(BindingCheck, NamesTheControlClassAndOperationOfEveryUnknownBinding) {
  struct Case {
    const char* class_name;
    const char* operation;
    const char* error;  // empty: the binding is sound
  };
  const std::vector<Case> cases = {
      {"Pilot", "btn_pause", ""},
      {"Pilott", "btn_pause", "Button btn_1: no class Pilott for btn_pause"},
      {"Pilot", "btn_paws", "Button btn_2: Pilot has no operation btn_paws"},
      {"Pilot", "armed", "Button btn_3: Pilot has no operation armed"},  // a field, not callable
  };
  World w;
  auto log = std::make_shared<CapturingSink>();
  w.log().add_sink(log);
  install_input(w);
  w.scenes().add("Level", [&](World& world) {
    GameObject& hidden = world.create_object("pause_panel");
    hidden.set_active(false);
    hidden.add_component<Pilot>();
    // The index becomes part of the object's name, which is how an error such as the one for btn_2
    // is matched to its case.
    for (std::size_t i = 0; i < cases.size(); ++i) {
      auto& b =
          world.create_object("btn_" + std::to_string(i), &hidden).add_component<ui::Button>();
      b.bind_by_class(cases[i].class_name, cases[i].operation);
    }
    auto& hold = world.create_object("up", &hidden).add_component<HoldButton>();
    hold.on_press.bind_by_class("Pilot", "UpButtonPressed");
    hold.on_release.bind_by_class("Pilot", "UpButtonLifted");
  });

  ASSERT_TRUE(w.load_scene("Level"));
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (*c.error) expected.push_back(c.error);
  // Comes last because the hold button is created after the buttons. Its press binding is sound
  // and adds no line.
  expected.push_back("HoldButton up: Pilot has no operation UpButtonLifted");
  EXPECT_EQ(errors(*log), expected);
}

}  // namespace
}  // namespace skycar::input
