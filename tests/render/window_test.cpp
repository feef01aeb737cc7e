/*
 * Checks how the window layer turns SDL input into the program's own events, and how it paces and
 * sizes the window. Synthetic events built by key() and mouse_button() go through SDL's real queue
 * and come back from poll_events(). The key name table is tested on its own, without a window.
 */
#include "platform/render/window.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/render/key_names.hpp"
#include "render_fixture.hpp"

namespace skycar::render {
namespace {

TEST(KeyNamesTest, GameKeysHaveOurNames) {
  const std::pair<int, const char*> cases[] = {
      {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_RIGHT, "Right"},
      {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_W, "W"},
      {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_1, "1"},
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_LCTRL, "LeftCtrl"},
      {SDL_SCANCODE_F11, "F11"},
      {SDL_SCANCODE_KP_7, ""},
      {SDL_SCANCODE_UNKNOWN, ""},
  };
  // An empty name marks a key the game does not use; the event test below relies on this for
  // keypad 7.
  for (const auto& [code, name] : cases) EXPECT_EQ(key_name_from_scancode(code), name) << code;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
  // Zeroing the whole union leaves no stray values in the fields that are not set.
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event mouse_button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST_F(RenderTest, SystemEventsArriveInOurTerms) {
  // Without this drain, earlier events would shift the indices checked below.
  window_->poll_events();  // whatever the window's opening queued
  SDL_Event pushed[] = {
      key(SDL_KEYDOWN, SDL_SCANCODE_W),        key(SDL_KEYUP, SDL_SCANCODE_LEFT),
      key(SDL_KEYDOWN, SDL_SCANCODE_KP_7),     mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20),
      mouse_button(SDL_MOUSEBUTTONUP, 11, 21), SDL_Event{SDL_QUIT}};
  // SDL_PushEvent returns 1 on success, 0 if the event was filtered out and a negative value on
  // error.
  for (SDL_Event& e : pushed) ASSERT_EQ(SDL_PushEvent(&e), 1);

  std::vector<WindowEvent> events = window_->poll_events();
  // Six go in and five come out, in the same order, so the indices after the dropped key move down
  // by one.
  ASSERT_EQ(events.size(), 5u);  // the unnamed key is dropped
  EXPECT_EQ(events[0].type, WindowEventType::KeyDown);
  EXPECT_EQ(events[0].key, "W");
  EXPECT_EQ(events[1].type, WindowEventType::KeyUp);
  EXPECT_EQ(events[1].key, "Left");
  EXPECT_EQ(events[2].type, WindowEventType::MouseDown);
  EXPECT_EQ(events[2].button, 1);
  EXPECT_EQ(events[2].position, glm::ivec2(10, 20));
  EXPECT_EQ(events[3].type, WindowEventType::MouseUp);
  EXPECT_EQ(events[4].type, WindowEventType::Quit);
}

TEST_F(RenderTest, FrameCapPacesSwapsWithoutVsync) {
  // Vsync would add waits of its own and could hide a cap that does nothing.
  ASSERT_FALSE(window_->vsync());
  window_->set_frame_cap(50);
  auto start = std::chrono::steady_clock::now();
  // Five waits would take only 100 ms, so the 110 ms bound requires the first swap to be paced as
  // well.
  for (int i = 0; i < 6; ++i) window_->swap();
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(110));  // six frames of 20 ms, less slack
}

TEST_F(RenderTest, WindowHasTheSizeAskedFor) {
  // The fixture sizes its viewports and read-backs from size(), so the pixel positions in other
  // tests depend on this.
  EXPECT_EQ(window_->size(), kTestSize);
}

}  // namespace
}  // namespace skycar::render
