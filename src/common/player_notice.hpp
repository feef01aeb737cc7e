#pragma once

#include <string>

namespace skycar {

class Component;

// The object every scene has for short messages to the player.
inline constexpr const char* kPlayerNotice = "playerNotice";

// Tells the player why a button could not do its work ("No video available right now"): the
// scene's notice shows the text for a few seconds of real time, and the log keeps it.
void tell_player(Component& owner, const std::string& text);

}  // namespace skycar
