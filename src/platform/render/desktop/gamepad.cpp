/*
 * Polls one SDL game controller and turns its buttons, sticks and triggers into a set of held
 * control names. Each call to held() refreshes SDL's state, lets connect() keep or replace the
 * pad, then compares buttons and axes with fixed thresholds. The open pad persists between calls,
 * so connected() and name() report what the last held() found.
 */
#include "platform/render/desktop/gamepad.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

namespace skycar::desktop {

namespace {

// The names must match entries of kPadControlNames, or is_pad_control_name() rejects a control
// that held() reports.
constexpr std::pair<SDL_GameControllerButton, std::string_view> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DPadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DPadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DPadRight"},
};

// A stick pushed past this share of its travel counts as held in that direction; triggers
// count from a lighter touch.
constexpr float kStickThreshold = 0.45f;
// On the scale of axis(), 0.3 is a raw reading of about 9830 out of 32767.
constexpr float kTriggerThreshold = 0.3f;

// SDL axes run from -32768 to 32767, so a full push left or up gives slightly less than -1; the
// thresholds don't mind.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
  return float(SDL_GameControllerGetAxis(pad, a)) / 32767.f;
}

}  // namespace

bool is_pad_control_name(std::string_view name) {
  return std::find(kPadControlNames.begin(), kPadControlNames.end(), name) !=
         kPadControlNames.end();
}

Gamepad::Gamepad() {
  // A failed start leaves held() returning an empty set instead of stopping the game.
  initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepad::~Gamepad() {
  // The pad is closed before its subsystem shuts down. SDL counts subsystem starts, so only a
  // successful one is undone.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Keeps the current pad while it is attached, so a second one plugged in doesn't take over. A
// detached pad is closed before the search for another.
void Gamepad::connect() {
  auto* pad = static_cast<SDL_GameController*>(controller_);
  if (pad && SDL_GameControllerGetAttached(pad)) return;
  if (pad) SDL_GameControllerClose(pad);
  controller_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // A pad that fails to open leaves null here and the loop tries the next device.
    if ((controller_ = SDL_GameControllerOpen(i))) return;
  }
}

std::set<std::string> Gamepad::held() {
  std::set<std::string> out;
  if (!initialised_) return out;
  SDL_GameControllerUpdate();  // also when no window pumps the events
  connect();
  auto* pad = static_cast<SDL_GameController*>(controller_);
  if (!pad) return out;
  for (const auto& [button, name] : kButtons)
    if (SDL_GameControllerGetButton(pad, button)) out.emplace(name);
  float lx = axis(pad, SDL_CONTROLLER_AXIS_LEFTX), ly = axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  float ry = axis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
  // Axes are tested separately, so a diagonal push holds two names: lx = -0.6 with ly = -0.6 gives
  // LeftStickLeft and LeftStickUp.
  if (lx < -kStickThreshold) out.emplace("LeftStickLeft");
  if (lx > kStickThreshold) out.emplace("LeftStickRight");
  if (ly < -kStickThreshold) out.emplace("LeftStickUp");  // SDL's Y grows downward
  if (ly > kStickThreshold) out.emplace("LeftStickDown");
  if (ry < -kStickThreshold) out.emplace("RightStickUp");
  if (ry > kStickThreshold) out.emplace("RightStickDown");
  if (axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold) out.emplace("LeftTrigger");
  if (axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold) out.emplace("RightTrigger");
  return out;
}

std::string Gamepad::name() const {
  const char* n =
      controller_ ? SDL_GameControllerName(static_cast<SDL_GameController*>(controller_)) : nullptr;
  return n ? n : "";
}

}  // namespace skycar::desktop
