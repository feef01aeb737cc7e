/*
 * Takes a particle system through playing, emitting, fading and stopping, on the clock of the
 * stepped world. Emitting and playing are separate states: a one-shot stops emitting first and
 * counts as playing until its last particle is gone. The times in the tests follow from the
 * settings in effect(), so a change there shifts what they expect.
 */
#include <gtest/gtest.h>

#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

class Particles : public WorldComponentsTest {
 protected:
  ParticleSystem& effect(bool looping) {
    auto& ps = world().create_object("Effect").add_component<ParticleSystem>();
    ps.looping = looping;
    ps.duration = 0.5f;
    ps.emission_rate = 20.f;
    ps.start_lifetime = 0.25f;
    return ps;
  }
};

TEST_F(Particles, OneShotStopsAfterItsDurationAndFades) {
  // Emission ends at 0.5 s and a particle lives 0.25 s, so the last one is gone by about 0.75 s.
  // The checks fall at 0.25, 0.55 and 0.85 s.
  auto& ps = effect(false);
  EXPECT_TRUE(ps.is_playing());  // play on awake
  run_seconds(0.25);
  EXPECT_TRUE(ps.is_emitting());
  EXPECT_GT(ps.particle_count(), 0);
  run_seconds(0.3);
  EXPECT_FALSE(ps.is_emitting());
  EXPECT_TRUE(ps.is_playing());  // the last particles are still alive
  run_seconds(0.3);
  EXPECT_FALSE(ps.is_playing());
  EXPECT_EQ(ps.particle_count(), 0);
}

TEST_F(Particles, LoopingEffectGoesOnAndPlayDoesNotRestartIt) {
  auto& ps = effect(true);
  run_seconds(0.4);
  double t = ps.play_time();
  ps.play();
  EXPECT_DOUBLE_EQ(ps.play_time(), t);
  run_seconds(2.0);
  EXPECT_TRUE(ps.is_emitting());
  EXPECT_NEAR(ps.particle_count(), 5, 1);  // rate x lifetime
}

TEST_F(Particles, ZeroEmissionLetsATrailDieAway) {
  auto& ps = effect(true);
  run_seconds(0.5);
  ASSERT_GT(ps.particle_count(), 0);
  ps.emission_rate = 0.f;
  // Longer than the 0.25 s lifetime, so the particles already out expire while no new ones come.
  run_seconds(0.3);
  EXPECT_EQ(ps.particle_count(), 0);
  ps.stop();
  EXPECT_FALSE(ps.is_playing());
}

TEST_F(Particles, ParticlesLeaveFromTheObjectAndMove) {
  auto& ps = effect(true);
  ps.transform().set_position({5.f, 0.f, 0.f});
  // The effect has been playing since its creation, and play() does not restart a playing one, so
  // it is stopped first.
  ps.stop(true);
  ps.burst = 3;
  ps.play();
  ASSERT_EQ(ps.particle_count(), 3);
  expect_near(ps.particles()[0].position, {5.f, 0.f, 0.f}, 1e-5f);
  world().step(kFrame);
  float moved = glm::length(ps.particles()[0].position - Vec3(5.f, 0.f, 0.f));
  EXPECT_NEAR(moved, ps.start_speed * kFrame, 1e-4f);
}

TEST_F(Particles, StopsWhenItsObjectIsDeactivated) {
  auto& ps = effect(true);
  run_seconds(0.3);
  ps.game_object().set_active(false);
  EXPECT_FALSE(ps.is_playing());
  EXPECT_EQ(ps.particle_count(), 0);
}

}  // namespace
}  // namespace skycar::test
