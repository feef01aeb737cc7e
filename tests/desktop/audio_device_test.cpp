/*
 * Installs the audio device, checks that the audio system's backend is now a mixer, and waits for
 * a short tone to play out on it.
 */
#include "platform/render/desktop/audio_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/world/audio_mixer.hpp"
#include "platform/world/audio_system.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

// With SDL's dummy driver the device's thread asks for samples in real time, as a card would.
TEST(AudioDevice, TheMixerBecomesTheBackendAndIsPlayedOut) {
  prefer_offscreen_without_display();
  AudioSystem audio;
  std::string error;
  auto device = install_audio_device(audio, &error);
  if (!device) GTEST_SKIP() << error;
  auto* mixer = dynamic_cast<AudioMixer*>(audio.backend());
  ASSERT_NE(mixer, nullptr);

  Voice blip;
  blip.id = 1;
  blip.clip = AudioClip::tone("blip", 440.f, 0.05f);
  mixer->start(blip);
  ASSERT_EQ(mixer->voice_count(), 1u);
  // The tone lasts 0.05 s; the two second limit keeps a device that never asks for samples from
  // hanging the test. A finished voice leaves the mixer, so a count of 0 means played out.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (mixer->voice_count() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(mixer->voice_count(), 0u) << "the clip was played to its end";
}

}  // namespace
}  // namespace skycar::desktop
