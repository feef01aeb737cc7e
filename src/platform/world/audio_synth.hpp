#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace skycar::synth {

// Building blocks for sounds made by code, all at AudioClip::kSampleRate. Buffers are mono
// floats; notes are added into them, so parts mix by being written to the same buffer.

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// How one note sounds: its wave, a linear attack-decay-sustain-release envelope (seconds;
// sustain is a share of the peak), its peak level and how dark it is.
struct Instrument {
  Wave wave = Wave::Sine;
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  float volume = 0.3f;
  float lowpass_hz = 0.f;  // 0: no filter
  float detune = 0.f;      // cents of a second, slightly detuned voice (a fuller sound); 0: none
  float glide = 0.f;       // the pitch falls to this share over the note (drums); 0: steady
};

// "A4" is 440 Hz; sharps with '#', flats with 'b' ("C#3", "Bb2"). Nothing for a malformed name.
std::optional<float> note_hz(std::string_view name);

// Adds one note into `out` from `start` for `length` seconds (the release rings on after
// it). A note running past the end of the buffer wraps round to its start when `wrap` is set,
// so a loop's last notes ring into its first ones without a click at the seam.
void add_note(std::vector<float>& out, double start, double length, float hz,
              const Instrument& instrument, bool wrap, std::uint32_t seed = 1);

// The buffer's root mean square and its level in decibels of full scale (-inf for silence).
double rms(const float* samples, std::size_t count);
double rms_db(const float* samples, std::size_t count);
// Scales the buffer so that its RMS level is `db` (a silent buffer stays silent).
void normalise_to_db(std::vector<float>& samples, double db);
// Rounds peaks off smoothly toward `ceiling`; samples well under it are barely touched. Made
// sounds then keep their loudness without rare spikes that would crowd the mix.
void soft_limit(std::vector<float>& samples, float ceiling);

}  // namespace skycar::synth
