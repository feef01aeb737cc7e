#pragma once

#include <memory>

namespace skycar {
class World;
namespace input {
class KeyBindings;
}
}  // namespace skycar

namespace skycar::content {

class Assets;

// The key and gamepad bindings of controls.json; a wrong shape throws AssetError.
std::shared_ptr<input::KeyBindings> read_key_bindings(const Assets& assets);

// The key and gamepad bindings of controls.json as a service of the world, once per run.
void ensure_key_bindings(World& world, const Assets& assets);

// The options screen (an object named "OptionsPanel", hidden) on its own canvas above the
// scene's dialogs, with its OptionsPanel component, defaults from options.json.
void build_options_screen(World& world, const Assets& assets);

// The strip for short messages to the player (common/player_notice.hpp), above everything.
void build_player_notice(World& world);

}  // namespace skycar::content
