#pragma once

namespace skycar {

class World;

// Pauses or resumes all game audio (the listener's global pause). A world without audio has
// nothing to pause.
void set_game_audio_paused(World& world, bool paused);

}  // namespace skycar
