/*
 * Captures the game's sound as samples and writes samples out as a WAV file. start() swaps the
 * audio system's backend for a private mixer, end_frame() pulls out as much sound as real time has
 * passed, and stop() puts the old backend back and hands the samples over.
 */
#include "platform/world/audio_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/world.hpp"
#include "platform/world/audio_clip.hpp"
#include "platform/world/audio_mixer.hpp"
#include "platform/world/audio_system.hpp"

namespace skycar {

namespace {

// Writes the low bytes of v, lowest first as WAV wants them: 0x1234 in 2 bytes goes out as 34 12.
void put(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

AudioRecorder::~AudioRecorder() {
  stop();
}

void AudioRecorder::start(AudioSystem& audio) {
  // Ending a running recording first keeps previous_ from becoming the recorder's own mixer; the
  // samples of that recording are dropped.
  stop();
  audio_ = &audio;
  previous_ = audio.shared_backend();
  mixer_ = std::make_shared<AudioMixer>();
  samples_.clear();
  owed_ = 0.0;
  audio.set_backend(mixer_);
}

std::vector<float> AudioRecorder::stop() {
  if (!audio_) return {};
  audio_->set_backend(previous_);
  audio_ = nullptr;
  previous_.reset();
  mixer_.reset();
  return std::move(samples_);
}

void AudioRecorder::end_frame(World& world) {
  if (!audio_) return;
  // The fraction of a sample carries over, so rounding does not build up: 735.6 owed mixes 735 and
  // keeps 0.6.
  owed_ += world.time().unscaled_delta_time() * double(AudioClip::kSampleRate);
  auto count = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(count);
  std::size_t at = samples_.size();
  samples_.resize(at + count);
  mixer_->mix(samples_.data() + at, count);
}

bool save_wav(const std::filesystem::path& file, const std::vector<float>& samples) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const auto rate = static_cast<std::uint32_t>(AudioClip::kSampleRate);
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format block, 8 for the data
  // header, then the samples.
  put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);  // the format block's size
  put(out, 1, 2);   // PCM
  put(out, 1, 2);   // mono
  put(out, rate, 4);
  put(out, rate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, data, 4);
  for (float s : samples) {
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    put(out, static_cast<std::uint16_t>(v), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace skycar
