/*
 * Builds clips in memory as mono floats, with the generators filling a buffer that `make` wraps
 * with a matching duration. A tone is a sweep between equal frequencies, while sequences and mixes
 * are built from finished clips. A silent clip holds only a duration, so the code joining clips
 * turns that into zero samples.
 */
#include "platform/world/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skycar {

namespace {

constexpr float kFadeSeconds = 0.005f;

std::size_t sample_count(float seconds) {
  return seconds > 0.f ? static_cast<std::size_t>(std::lround(seconds * AudioClip::kSampleRate))
                       : 0;
}

// Short linear fade at both ends.
float edge_envelope(std::size_t i, std::size_t n) {
  // 22050 * 0.005 gives 110.25 samples of fade. A clip shorter than two fades never reaches full
  // level: 100 samples peak at 50 / 110.25, about 0.45.
  auto fade = static_cast<float>(AudioClip::kSampleRate) * kFadeSeconds;
  float from_start = static_cast<float>(i) / fade;
  float to_end = static_cast<float>(n - i) / fade;
  return std::min({1.f, from_start, to_end});
}

AudioClipPtr make(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->duration = static_cast<float>(samples.size()) / AudioClip::kSampleRate;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace

AudioClipPtr AudioClip::silent(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->duration = std::max(0.f, seconds);
  return clip;
}

AudioClipPtr AudioClip::tone(std::string name, float frequency, float seconds, float volume) {
  return sweep(std::move(name), frequency, frequency, seconds, volume);
}

AudioClipPtr AudioClip::sweep(std::string name, float from_hz, float to_hz, float seconds,
                              float volume) {
  std::size_t n = sample_count(seconds);
  std::vector<float> s(n);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / static_cast<double>(n);
    double hz = from_hz + (to_hz - from_hz) * t;
    // Phase is summed sample by sample so the wave stays continuous and each step advances by the
    // frequency of that moment.
    phase += 2.0 * std::numbers::pi * hz / kSampleRate;
    s[i] = volume * edge_envelope(i, n) * static_cast<float>(std::sin(phase));
  }
  return make(std::move(name), std::move(s));
}

AudioClipPtr AudioClip::noise(std::string name, float seconds, float volume, std::uint32_t seed) {
  std::size_t n = sample_count(seconds);
  std::vector<float> s(n);
  // Zero would stay zero through every xorshift step, so it is replaced.
  std::uint32_t x = seed ? seed : 1u;
  for (std::size_t i = 0; i < n; ++i) {
    x ^= x << 13;  // xorshift32: the same samples on every platform
    x ^= x >> 17;
    x ^= x << 5;
    float white = static_cast<float>(x) / 4294967295.f * 2.f - 1.f;
    // Applied squared below: halfway through, 0.5 leaves a quarter of the level.
    float decay = 1.f - static_cast<float>(i) / static_cast<float>(n);
    s[i] = volume * edge_envelope(i, n) * decay * decay * white;
  }
  return make(std::move(name), std::move(s));
}

AudioClipPtr AudioClip::sequence(std::string name, const std::vector<AudioClipPtr>& parts) {
  std::vector<float> s;
  for (const auto& p : parts) {
    if (!p) continue;
    if (p->samples.empty())
      s.resize(s.size() + sample_count(p->duration), 0.f);
    else
      s.insert(s.end(), p->samples.begin(), p->samples.end());
  }
  return make(std::move(name), std::move(s));
}

AudioClipPtr AudioClip::mix(std::string name, const std::vector<AudioClipPtr>& parts) {
  std::vector<float> s;
  for (const auto& p : parts) {
    if (!p) continue;
    // Never shrinks, since the current size is among the choices; the duration covers silent
    // parts, which have no samples.
    s.resize(std::max({s.size(), p->samples.size(), sample_count(p->duration)}), 0.f);
    // The clamp acts after each part, so order can matter: 0.8, 0.6, then -0.5 gives 0.5, not 0.9.
    for (std::size_t i = 0; i < p->samples.size(); ++i)
      s[i] = std::clamp(s[i] + p->samples[i], -1.f, 1.f);
  }
  return make(std::move(name), std::move(s));
}

AudioClipPtr AudioClip::from_samples(std::string name, std::vector<float> samples) {
  return make(std::move(name), std::move(samples));
}

float AudioClip::sample_at(double seconds) const {
  // Negative times are turned away before the cast, as an unsigned index cannot hold them.
  if (seconds < 0.0 || samples.empty()) return 0.f;
  auto i = static_cast<std::size_t>(seconds * kSampleRate);
  return i < samples.size() ? samples[i] : 0.f;
}

}  // namespace skycar
