/*
 * Plays a software mixer through SDL's default output. Constructing the device opens and starts
 * it; from then on SDL calls fill on its own thread, and fill has the mixer write straight into
 * SDL's buffer. The installer shares one mixer between the device and the audio system, so what
 * the system plays is what the callback mixes.
 */
#include "platform/render/desktop/audio_device.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "platform/world/audio_clip.hpp"
#include "platform/world/audio_mixer.hpp"
#include "platform/world/audio_system.hpp"

namespace skycar::desktop {

namespace {

constexpr int kBufferFrames = 512;  // about 23 ms at the clips' rate: short enough to feel instant

}  // namespace

AudioDevice::AudioDevice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("audio init failed: ") + SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts the mixer's mono floats to whatever the card takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // The text is copied before SDL_QuitSubSystem, which could change it. The quit is needed here
    // because a constructor that throws never runs its destructor.
    std::string error = std::string("no audio output: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(error);
  }
  sample_rate_ = have.freq;
  // SDL opens devices paused, so callbacks begin only here, once the members are set.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

void AudioDevice::fill(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // The stream is mono, so floats equal frames: 2048 bytes are 512 samples.
  device->mixer_->mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float));
}

std::unique_ptr<AudioDevice> install_audio_device(AudioSystem& audio, std::string* error) {
  auto mixer = std::make_shared<AudioMixer>();
  try {
    auto device = std::make_unique<AudioDevice>(mixer);
    // Reached only when the device opened; on a throw the audio system keeps the backend it had.
    audio.set_backend(mixer);
    return device;
  } catch (const std::runtime_error& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace skycar::desktop
