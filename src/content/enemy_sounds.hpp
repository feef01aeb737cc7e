#pragma once

#include "platform/world/audio_clip.hpp"

namespace skycar::content {

// The synthesised sounds enemies play. A level makes them once and every enemy shares them:
// made per enemy, they were most of a crowd's memory.
struct EnemySounds {
  AudioClipPtr robot_hit;
  AudioClipPtr flyer_hit;
  AudioClipPtr car_hit;
  AudioClipPtr shot;

  static EnemySounds make();
};

}  // namespace skycar::content
