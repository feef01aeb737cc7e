/*
 * Plays one of two button clips as a one-shot at full volume through a single shared audio source,
 * and stays silent while that source is unset.
 */
#include "frontend/sound_manager.hpp"

#include "platform/world/audio_source.hpp"

namespace skycar {

void SoundManager::reflect(Reflect<SoundManager>& r) {
  r.method("btnClickSound", &SoundManager::btnClickSound)
      .method("btnGOSound", &SoundManager::btnGOSound);
}

void SoundManager::btnClickSound() {
  if (AudioSource* source = btnSoundSource.get()) source->play_one_shot(btnSoundClip, 1.f);
}

void SoundManager::btnGOSound() {
  if (AudioSource* source = btnSoundSource.get()) source->play_one_shot(btnSoundClip2, 1.f);
}

}  // namespace skycar
