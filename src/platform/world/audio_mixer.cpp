/*
 * Sums the playing voices into a mono float buffer. The voice list is shared between the control
 * calls and `mix`, so the mutex is held around each use of it. Control calls add, remove or adjust
 * voices, while `mix` advances their positions and drops those that have finished.
 */
#include "platform/world/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace skycar {

void AudioMixer::start(const Voice& voice) {
  std::lock_guard lock(mutex_);
  voices_.push_back(voice);
}

void AudioMixer::stop(std::uint64_t voice_id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice_id; });
}

void AudioMixer::update(const std::vector<Voice>& voices) {
  std::lock_guard lock(mutex_);
  // The mixer keeps its own play position; the engine's volume, pitch and pause win.
  for (Voice& mine : voices_) {
    auto it = std::find_if(voices.begin(), voices.end(), [&](auto& v) { return v.id == mine.id; });
    // A voice absent from the list keeps its last settings; absence does not stop it.
    if (it == voices.end()) continue;
    mine.volume = it->volume;
    mine.pitch = it->pitch;
    mine.loop = it->loop;
    mine.paused = it->paused;
  }
}

void AudioMixer::stop_all() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

std::size_t AudioMixer::voice_count() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.f);
  std::lock_guard lock(mutex_);
  const double tick = 1.0 / AudioClip::kSampleRate;
  for (Voice& v : voices_) {
    if (v.paused || !v.clip) continue;
    double length = v.clip->duration;
    for (std::size_t i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop || length <= 0.0) break;
        // Keeps the overshoot past the end rather than restarting at zero, so loops hold their
        // timing.
        v.position = std::fmod(v.position, length);
      }
      out[i] += v.volume * v.clip->sample_at(v.position);
      v.position += tick * std::max(0.f, v.pitch);
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && (!v.clip || v.position >= v.clip->duration);
  });
  for (std::size_t i = 0; i < frames; ++i) out[i] = limit(out[i]);
}

// Loud moments bend smoothly toward full scale instead of being cut off there: a clamp
// crackles whenever a few sounds peak together.
float AudioMixer::limit(float x) {
  constexpr float kKnee = 0.7f;
  float a = std::abs(x);
  if (a <= kKnee) return x;
  // The curve leaves the knee with slope 1, so there is no corner; an input of 1.0 gives 0.7 + 0.3
  // * tanh(1), about 0.93.
  float bent = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
  return std::copysign(bent, x);
}

}  // namespace skycar
