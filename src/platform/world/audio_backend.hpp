#pragma once

#include <cstdint>
#include <vector>

#include "platform/world/audio_clip.hpp"

namespace skycar {

// One clip sounding on one source: the main clip or one of its one-shots.
struct Voice {
  std::uint64_t id = 0;
  AudioClipPtr clip;
  double position = 0.0;  // seconds into the clip
  float volume = 1.f;     // final: source volume x one-shot scale x master volume; 0 when muted
  float pitch = 1.f;      // playback rate
  bool loop = false;
  bool paused = false;  // held by the global audio pause
};

// What actually makes sound (the desktop front end's audio device). The engine tells it when a
// voice starts and stops and, once a frame, how every sounding voice stands now.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void start(const Voice& voice) = 0;
  virtual void stop(std::uint64_t voice_id) = 0;
  virtual void update(const std::vector<Voice>& voices) = 0;
  virtual void stop_all() = 0;
};

}  // namespace skycar
