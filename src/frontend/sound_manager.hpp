#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class AudioSource;

// The menu's button sounds, played one-shot so that quick clicks overlap.
class SoundManager : public Behaviour<SoundManager> {
 public:
  static constexpr std::string_view kClassName = "SoundManager";
  static void reflect(Reflect<SoundManager>& r);

  Ref<AudioSource> btnSoundSource;
  AudioClipPtr btnSoundClip;
  AudioClipPtr btnSoundClip2;
  Ref<AudioSource> bgSoundSource;  // the background music; nothing here touches it

  void btnClickSound();
  void btnGOSound();
};

}  // namespace skycar
