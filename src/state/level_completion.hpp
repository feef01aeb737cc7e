#pragma once

#include <string>

namespace skycar {

class SettingsStore;

// Which challenge levels the player has won, one settings key a level ("levelCompleted3" = 1),
// so the level selection can mark them; a level opened by a video is not counted as won.
std::string level_completed_key(int level);
bool level_completed(const SettingsStore& store, int level);
void mark_level_completed(SettingsStore& store, int level);

}  // namespace skycar
