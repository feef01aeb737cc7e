#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skycar {

struct AudioClip;
// Clips are immutable once made and shared, so templates and playing voices copy them cheaply.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound: its name, its length and, when it was synthesised, its mono samples. A clip with no
// samples is a silent stand-in that still plays for its duration.
struct AudioClip {
  static constexpr int kSampleRate = 22050;

  std::string name;
  float duration = 0.f;  // seconds
  std::vector<float> samples;

  // A silent clip of the given length.
  static AudioClipPtr silent(std::string name, float seconds);
  // A sine tone with a short fade in and out, so it starts and ends without a click.
  static AudioClipPtr tone(std::string name, float frequency, float seconds, float volume = 0.4f);
  // A tone whose pitch glides from one frequency to another (engine hum, falling fail sound).
  static AudioClipPtr sweep(std::string name, float from_hz, float to_hz, float seconds,
                            float volume = 0.4f);
  // White noise fading out over its length (shots, explosions); the seed fixes the samples.
  static AudioClipPtr noise(std::string name, float seconds, float volume = 0.5f,
                            std::uint32_t seed = 1);
  // Clips played one after another as one clip (a short jingle from tones).
  static AudioClipPtr sequence(std::string name, const std::vector<AudioClipPtr>& parts);
  // Clips played together as one clip, as long as the longest (a thud under a crack).
  static AudioClipPtr mix(std::string name, const std::vector<AudioClipPtr>& parts);
  // Made from samples already at kSampleRate.
  static AudioClipPtr from_samples(std::string name, std::vector<float> samples);

  // Sample at a time in seconds (0 outside the clip or for a silent clip).
  float sample_at(double seconds) const;
};

}  // namespace skycar
