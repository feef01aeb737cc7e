#pragma once

#include <memory>
#include <string>

namespace skycar {
class AudioMixer;
class AudioSystem;
}  // namespace skycar

namespace skycar::desktop {

// The sound card playing the engine's software mixer: SDL's audio thread asks the mixer for
// samples whenever the device needs more. Mute, the global pause and the master volume are
// the audio system's; they reach the mixer as the voices' volumes and paused flags.
class AudioDevice {
 public:
  // Opens the default output; throws std::runtime_error when there is none.
  explicit AudioDevice(std::shared_ptr<AudioMixer> mixer);
  ~AudioDevice();  // stops the audio thread before the mixer can go
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  std::string driver() const;
  int sample_rate() const { return sample_rate_; }

 private:
  static void fill(void* self, unsigned char* stream, int bytes);

  std::shared_ptr<AudioMixer> mixer_;
  unsigned device_ = 0;
  int sample_rate_ = 0;
};

// Opens the device and makes the mixer the audio system's backend. Without a device the
// game stays silent and the reason is returned.
std::unique_ptr<AudioDevice> install_audio_device(AudioSystem& audio, std::string* error);

}  // namespace skycar::desktop
