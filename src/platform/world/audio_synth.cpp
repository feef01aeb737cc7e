/*
 * Makes sounds from code: note_hz() turns a note name into a pitch, add_note() runs an oscillator
 * through a low-pass filter and an envelope and adds the result to a buffer, and the remaining
 * functions measure and shape the finished buffer. Nothing is kept between calls, so a note
 * depends only on its arguments, noise included, as its generator starts from the given seed.
 */
#include "platform/world/audio_synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/world/audio_clip.hpp"

namespace skycar::synth {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

float oscillator(Wave wave, double phase, std::uint32_t& noise) {
  double p = phase - std::floor(phase);  // in cycles
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle:
      // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back: p = 0.75 gives 0.
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Square:
      return p < 0.5 ? 1.f : -1.f;
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
    case Wave::Noise:
      noise ^= noise << 13;  // xorshift32: the same samples on every platform
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 4294967295.f * 2.f - 1.f;
  }
  return 0.f;
}

// Level at t seconds into a note held for `length`. With attack 0.01, decay 0.1 and sustain 0.7, t
// = 0.06 is halfway through the decay and gives 0.85. The 1 ms floors keep the divisions away from
// zero.
float envelope(const Instrument& in, double t, double length) {
  auto attack = std::max(in.attack, 1e-3f);
  double level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + in.decay) {
    level = 1.0 - (1.0 - in.sustain) * (t - attack) / std::max(in.decay, 1e-3f);
  } else {
    level = in.sustain;
  }
  if (t > length) {
    // The inner call has t equal to length, so it cannot recurse again. A note cut off during its
    // attack or decay fades from the level it had reached, without a jump.
    double held = envelope(in, length, length);  // where the release starts from
    level = held * std::max(0.0, 1.0 - (t - length) / std::max(in.release, 1e-3f));
  }
  return static_cast<float>(level);
}

}  // namespace

std::optional<float> note_hz(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // Exactly one digit must be left. For "C#" the size test fails first, so name[i] is not read
  // past the end; "A10" is refused too.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    return std::nullopt;
  int octave = name[i] - '0';
  // Semitones above A4, where A is 9 above C: C4 gives 0 + 0 - 9 = -9, about 261.6 Hz.
  int from_a4 = (octave - 4) * 12 + semitone - 9;
  return static_cast<float>(440.0 * std::pow(2.0, from_a4 / 12.0));
}

void add_note(std::vector<float>& out, double start, double length, float hz, const Instrument& in,
              bool wrap, std::uint32_t seed) {
  if (out.empty() || length <= 0.0 || hz <= 0.f) return;
  // Covers the release as well, with the same 1 ms floor as envelope(), so the fade gets to run
  // out.
  const auto total = static_cast<std::size_t>((length + std::max(in.release, 1e-3f)) * kRate);
  const auto first = static_cast<std::size_t>(std::max(0.0, start) * kRate);
  const double detuned = std::pow(2.0, in.detune / 1200.0);
  // Share of the remaining distance each filter stage covers per sample; 1 passes the wave through
  // unchanged.
  const double cutoff = in.lowpass_hz > 0.f ? 1.0 - std::exp(-kTwoPi * in.lowpass_hz / kRate) : 1.0;
  // Xorshift never leaves a zero state, so seed 0 would give a constant -1 instead of noise.
  std::uint32_t noise = seed ? seed : 1u;
  double phase = 0.0, phase2 = 0.25, low1 = 0.0, low2 = 0.0;
  for (std::size_t i = 0; i < total; ++i) {
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    double t = static_cast<double>(i) / kRate;
    // With glide 0.5 a 100 Hz note is at about 70.7 Hz halfway and 50 Hz at its end, and holds
    // that through the release.
    double f = in.glide > 0.f ? hz * std::pow(in.glide, std::min(1.0, t / length)) : hz;
    double x = oscillator(in.wave, phase, noise);
    if (in.detune != 0.f) x = 0.5 * (x + oscillator(in.wave, phase2, noise));
    // Phase is summed step by step, not computed from f * t, so a gliding pitch does not make the
    // wave jump.
    phase += f / kRate;
    phase2 += f * detuned / kRate;
    low1 += cutoff * (x - low1);  // two one-pole stages: a gentle, cheap low-pass
    low2 += cutoff * (low1 - low2);
    out[at] += in.volume * envelope(in, t, length) * static_cast<float>(low2);
  }
}

double rms(const float* samples, std::size_t count) {
  if (count == 0) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

double rms_db(const float* samples, std::size_t count) {
  double r = rms(samples, count);
  return r > 0.0 ? 20.0 * std::log10(r) : -std::numeric_limits<double>::infinity();
}

void normalise_to_db(std::vector<float>& samples, double db) {
  double r = rms(samples.data(), samples.size());
  if (r <= 0.0) return;
  // Target level over present level: -20 dB is 0.1, so a buffer with RMS 0.2 is scaled by 0.5.
  auto gain = static_cast<float>(std::pow(10.0, db / 20.0) / r);
  for (float& s : samples) s *= gain;
}

void soft_limit(std::vector<float>& samples, float ceiling) {
  if (ceiling <= 0.f) return;
  // With a ceiling of 0.8, a sample of 0.1 becomes about 0.099 and one of 1.6 about 0.77.
  for (float& s : samples) s = ceiling * std::tanh(s / ceiling);
}

}  // namespace skycar::synth
