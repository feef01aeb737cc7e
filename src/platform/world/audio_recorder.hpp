#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/system.hpp"

namespace skycar {

class AudioBackend;
class AudioMixer;
class AudioSystem;

// Hears what the sound card would: while recording, the audio system plays into a mixer of
// its own that is drained at the end of every frame, as much as that frame lasted in real
// time. A window's own sound is silent meanwhile and comes back when the recording stops.
class AudioRecorder : public System {
 public:
  ~AudioRecorder() override;

  void start(AudioSystem& audio);
  // Ends the recording (a no-op when none runs) and gives back the samples heard.
  std::vector<float> stop();
  bool recording() const { return audio_ != nullptr; }

  void end_frame(World& world) override;

 private:
  AudioSystem* audio_ = nullptr;
  std::shared_ptr<AudioBackend> previous_;
  std::shared_ptr<AudioMixer> mixer_;
  std::vector<float> samples_;
  double owed_ = 0.0;  // samples of time not yet mixed
};

// 16-bit mono PCM at the clips' rate; false when the file cannot be written.
bool save_wav(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace skycar
