#pragma once

#include "platform/core/engine.hpp"
#include "platform/world/audio_clip.hpp"
#include "platform/world/audio_source.hpp"

namespace skycar {

// A menu's click: its own source is given its click clip and played. A menu that has not
// been active yet has no source and stays silent.
inline void play_click(const Ref<AudioSource>& source, const AudioClipPtr& clip) {
  if (AudioSource* s = source.get()) {
    s->clip = clip;
    s->play();
  }
}

// The click source a menu adds to its own object when it first becomes active.
inline Ref<AudioSource> add_click_source(Component& menu) {
  return Ref<AudioSource>(menu.game_object().add_component<AudioSource>());
}

}  // namespace skycar
