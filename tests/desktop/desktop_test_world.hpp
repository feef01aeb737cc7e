/*
 * Gives the desktop tests a world with input installed and a canvas, plus short ways to put
 * widgets on it. Widgets become objects in the world under the canvas unless a parent is given,
 * and the references handed back point into that world, so they are good only while the fixture
 * lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/hold_button.hpp"
#include "platform/input/install_input.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/widget.hpp"
#include "support/world_fixture.hpp"

namespace skycar::desktop {

// A world with the keyboard and touch layer installed and a canvas to put widgets on.
class DesktopWorldTest : public ::testing::Test, public skycar::testing::WorldFixture {
 protected:
  // The world comes from a base class, so it exists before canvas_ is initialised from it.
  DesktopWorldTest() : canvas_(world().create_object("canvas")) {
    input::install_input(world());
    canvas_.add_component<ui::Canvas>();
  }

  input::Keyboard& keyboard() { return world().service<input::Keyboard>(); }
  input::TouchControls& touch() { return world().service<input::TouchControls>(); }

  template <class W>
  W& widget(const std::string& name, ui::UiRect rect, GameObject* parent = nullptr) {
    GameObject& o = world().create_object(name, parent ? parent : &canvas_);
    W& w = o.template add_component<W>();
    w.rect = rect;
    return w;
  }

  // A button that counts its clicks.
  ui::Button& counting_button(const std::string& name, ui::UiRect rect, int& clicks,
                              GameObject* parent = nullptr) {
    auto& b = widget<ui::Button>(name, rect, parent);
    // Holds a reference to the caller's counter, which must outlive the last click.
    b.add_listener([&clicks] { ++clicks; });
    return b;
  }

  GameObject& canvas_;
};

}  // namespace skycar::desktop
