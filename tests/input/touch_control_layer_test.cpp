/*
 * Checks how the touch control layer turns its elements on and off for the player's state. The
 * state and the change flag belong to the world, and a step acts on the state only while the flag
 * is raised, then lowers it. The fixture builds a layer with four elements, and the tests set the
 * two values, step once and read which elements are active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/install_input.hpp"
#include "platform/input/touch_control_layer.hpp"

namespace skycar::input {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LayerTest : ::testing::Test {
  World w;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
  TouchControlLayer* layer = nullptr;
  std::vector<GameObject*> elements;

  LayerTest() {
    w.log().add_sink(log);
    install_input(w);
    layer = &w.create_object("TouchControls").add_component<TouchControlLayer>();
    for (int i = 0; i < 4; ++i) {
      elements.push_back(&w.create_object("element" + std::to_string(i)));
      // The layer gets its elements in the order of the fixture's own list, so index i means the
      // same object in both.
      layer->elements.emplace_back(elements.back());
    }
  }
  void set_all(bool active) {
    for (auto* e : elements) e->set_active(active);
  }
  std::vector<bool> actives() const {
    std::vector<bool> out;
    for (auto* e : elements) out.push_back(e->active_self());
    return out;
  }
};

TEST_F(LayerTest, RaisedFlagSwitchesElementsByPlayerState) {
  struct Case {
    int state;
    // Each state is run from all on and from all off, because an element the layer leaves alone
    // shows only by keeping its starting value.
    bool start_active;
    std::vector<bool> expected;  // entries 0..3
  };
  // State 1 changes nothing. State 2 turns element 1 on. State 3 turns element 1 off and elements
  // 2 and 3 on, so from all off it gives off, off, on, on. Element 0 keeps its value throughout.
  const Case cases[] = {
      {1, true, {true, true, true, true}},     {1, false, {false, false, false, false}},
      {2, false, {false, true, false, false}}, {2, true, {true, true, true, true}},
      {3, true, {true, false, true, true}},    {3, false, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " from " << c.start_active);
    set_all(c.start_active);
    // States repeat between cases, so an old log line could otherwise satisfy the check below.
    log->clear();
    TouchControlLayer::SetPlayerState(w, c.state);
    TouchControlLayer::SetVehicleChanged(w, true);
    w.step(kFrame);
    EXPECT_EQ(actives(), c.expected);
    // The step uses up the flag, so one change switches the elements once.
    EXPECT_FALSE(TouchControlLayer::VehicleChanged(w));
    EXPECT_TRUE(log->contains("PlayerState : " + std::to_string(c.state)));
  }
}

TEST_F(LayerTest, StateWithoutTheFlagSwitchesNothing) {
  TouchControlLayer::SetPlayerState(w, 3);
  w.step(kFrame);
  EXPECT_EQ(actives(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(log->contains("PlayerState"));
}

TEST_F(LayerTest, ShortOrDestroyedElementListsAreSkipped) {
  layer->elements.resize(2);
  // State 3 reaches for elements 1 to 3: here 1 is destroyed and 2 and 3 are beyond the shortened
  // list. The step after this lets the removal finish first.
  w.destroy(*elements[1]);
  w.step(kFrame);
  TouchControlLayer::SetPlayerState(w, 3);
  TouchControlLayer::SetVehicleChanged(w, true);
  w.step(kFrame);
  // The flag is lowered even though none of the elements for this state could be switched.
  EXPECT_FALSE(TouchControlLayer::VehicleChanged(w));
}

TEST_F(LayerTest, ScriptsReadTheWorldWideValues) {
  const ClassInfo& info = layer->class_info();
  // No object is passed, since these fields live in the world and not in one layer.
  info.find("PlayerState")->write(w, nullptr, parse_value("3"));
  info.find("ChangeOccour")->write(w, nullptr, parse_value("true"));
  EXPECT_EQ(TouchControlLayer::PlayerState(w), 3);
  w.step(kFrame);
  EXPECT_EQ(to_text(info.find("ChangeOccour")->read(w, nullptr)), "false");
  EXPECT_EQ(to_text(info.find("PlayerState")->read(w, nullptr)), "3");
}

TEST_F(LayerTest, EachWorldHasItsOwnState) {
  World other;
  TouchControlLayer::SetPlayerState(other, 3);
  // A fresh world starts in state 1, whatever another world has been set to.
  EXPECT_EQ(TouchControlLayer::PlayerState(w), 1);
}

}  // namespace
}  // namespace skycar::input
