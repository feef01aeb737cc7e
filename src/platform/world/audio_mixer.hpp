#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/world/audio_backend.hpp"

namespace skycar {

// A software backend: keeps its own copy of the sounding voices and mixes them into mono float
// samples at AudioClip::kSampleRate. An audio device thread calls mix(); the engine's calls
// come from the main thread.
class AudioMixer : public AudioBackend {
 public:
  void start(const Voice& voice) override;
  void stop(std::uint64_t voice_id) override;
  void update(const std::vector<Voice>& voices) override;
  void stop_all() override;

  // Adds every unpaused voice into `out` (cleared first), through limit(), and moves the
  // voices on by `frames` samples; voices that do not loop end at their clip's end.
  void mix(float* out, std::size_t frames);
  // Leaves quiet samples alone and bends loud ones into (-1, 1).
  static float limit(float x);
  std::size_t voice_count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace skycar
