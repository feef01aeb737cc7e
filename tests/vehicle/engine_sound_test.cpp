/*
 * Holds a car at chosen speeds and checks the voice its engine hands to the audio system. drive()
 * sets the body's velocity and steps the world, EngineSound eases its load between 0 and 1 towards
 * that speed, and voice() picks the engine's entry from the audio system's list by its clip. Pitch
 * and volume are then compared with the load.
 */
#include <gtest/gtest.h>

#include "platform/world/audio_source.hpp"
#include "platform/world/audio_system.hpp"
#include "vehicle/engine_sound.hpp"
#include "vehicle_fixture.hpp"

namespace skycar::test {
namespace {

class EngineSoundTest : public VehicleFixture {
 protected:
  EngineSoundTest() {
    // Falling would add to the speed that drive() sets.
    body.set_use_gravity(false);
    engine.clip = AudioClip::tone("engine", 110.f, 1.f);
    // Pitch from 0.7 to 2, volume from 0.4 to 1, full load at 20 m/s and an easing rate of 6 per
    // second. At 10 m/s the load is 0.5, so the pitch is 0.7 + 1.3 * 0.5 = 1.35.
    engine.tuning = {0.7f, 2.f, 0.4f, 1.f, 20.f, 6.f};
  }

  void drive(float speed, double seconds) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      // Set again before each frame, so nothing in the simulation can wear the speed down.
      body.set_velocity({0.f, 0.f, speed});
      frames(1);
    }
  }

  // The engine's voice as the backend would get it, if it sounds.
  const Voice* voice() {
    // Kept in a member so that the returned pointer stays valid until the next call.
    voices = audio.voices();
    for (const Voice& v : voices)
      if (v.clip == engine.clip) return &v;
    return nullptr;
  }

  AudioSystem& audio = install_audio(world);
  // Members are initialised in the order they are declared, so the car must come before its
  // components.
  GameObject& car = world.create_object("car");
  Rigidbody& body = car.add_component<Rigidbody>();
  EngineSound& engine = car.add_component<EngineSound>();
  std::vector<Voice> voices;
};

TEST_F(EngineSoundTest, PitchAndVolumeFollowTheSpeedFromIdleToTop) {
  struct Case {
    float speed, load;
  };
  // Load stops at 1 above 20 m/s and ignores direction. The last case checks that it comes down
  // again; two seconds are 12 time constants, enough to settle.
  for (Case c : {Case{0.f, 0.f}, Case{10.f, 0.5f}, Case{20.f, 1.f}, Case{35.f, 1.f},
                 Case{-20.f, 1.f}, Case{0.f, 0.f}}) {
    drive(c.speed, 2.0);
    EXPECT_NEAR(engine.load(), c.load, 0.01f) << c.speed << " m/s";
    const Voice* v = voice();
    ASSERT_TRUE(v) << c.speed << " m/s: the engine runs at every speed";
    EXPECT_NEAR(v->pitch, 0.7f + 1.3f * c.load, 0.02f) << c.speed << " m/s";
    EXPECT_NEAR(v->volume, 0.4f + 0.6f * c.load, 0.02f) << c.speed << " m/s";
    EXPECT_TRUE(v->loop);
  }
}

TEST_F(EngineSoundTest, EasesIntoANewSpeedInsteadOfJumping) {
  // After one time constant the load should be near 1 - 1/e, about 0.63.
  drive(20.f, 1.0 / 6.0);  // one time constant
  EXPECT_GT(engine.load(), 0.5f);
  EXPECT_LT(engine.load(), 0.75f);
}

TEST_F(EngineSoundTest, FallsSilentWhileTheFormIsPutAwayAndRunsAgainWhenItIsBack) {
  drive(0.f, 0.1);
  ASSERT_TRUE(voice());
  car.set_active(false);
  frames(2);
  EXPECT_FALSE(voice());
  car.set_active(true);
  frames(2);
  EXPECT_TRUE(voice());
  EXPECT_EQ(car.get_components<AudioSource>().size(), 1u) << "one source, made once";
}

TEST_F(EngineSoundTest, HeldByTheGlobalAudioPause) {
  drive(0.f, 0.1);
  audio.set_paused(true);
  frames(1);
  // A paused voice stays in the list with its flag set, unlike that of an inactive car, which is
  // gone.
  ASSERT_TRUE(voice());
  EXPECT_TRUE(voice()->paused);
}

}  // namespace
}  // namespace skycar::test
