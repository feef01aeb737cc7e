/*
 * Passes the pause on to the audio service, looked up anew on each call.
 */
#include "common/game_audio.hpp"

#include "platform/world/audio_system.hpp"

namespace skycar {

void set_game_audio_paused(World& world, bool paused) {
  if (auto* audio = world.find_service<AudioSystem>()) audio->set_paused(paused);
}

}  // namespace skycar
