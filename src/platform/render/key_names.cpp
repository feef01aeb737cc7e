/*
 * Translates SDL scancodes into the game's key names. Letters, digits and function keys each form
 * an unbroken run of scancodes, so a range check and a subtraction give the index into their
 * table; other keys are searched for in a short list of pairs. The returned views point at string
 * literals, so they stay valid for the whole run.
 */
#include "platform/render/key_names.hpp"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <utility>

namespace skycar::render {

namespace {

constexpr std::array<std::string_view, 26> kLetters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                       "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                       "S", "T", "U", "V", "W", "X", "Y", "Z"};
// Follows the scancode order, where 0 comes after 9: SDL_SCANCODE_0 minus SDL_SCANCODE_1 is 9, the
// last entry.
constexpr std::array<std::string_view, 10> kDigits = {"1", "2", "3", "4", "5",
                                                      "6", "7", "8", "9", "0"};
constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};

// Both Enter keys share the name Return, so code that sees only names cannot tell them apart.
constexpr std::array<std::pair<int, std::string_view>, 18> kNamed = {{
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_RETURN, "Return"},
    {SDL_SCANCODE_KP_ENTER, "Return"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_LSHIFT, "LeftShift"},
    {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftCtrl"},
    {SDL_SCANCODE_RCTRL, "RightCtrl"},
    {SDL_SCANCODE_LALT, "LeftAlt"},
    {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_GRAVE, "BackQuote"},
    {SDL_SCANCODE_PAUSE, "Pause"},
}};

}  // namespace

std::string_view key_name_from_scancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return kLetters[scancode - SDL_SCANCODE_A];
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    return kDigits[scancode - SDL_SCANCODE_1];
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return kFunctionKeys[scancode - SDL_SCANCODE_F1];
  }
  for (const auto& [code, name] : kNamed) {
    if (code == scancode) return name;
  }
  return {};
}

}  // namespace skycar::render
