#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

struct Particle {
  Vec3 position{0.f};  // world space
  Vec3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 1.f;
  Vec4 colour{1.f};
};

// A cheap particle effect: a few particles with positions the renderer can draw as small
// shapes. Emission runs for `duration` seconds of game time, again and again when looping;
// afterwards the live particles fade out and the effect is no longer playing. Setting the
// emission rate to 0 lets a trail die away the same way.
class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  static constexpr std::string_view kClassName = "ParticleSystem";
  static void reflect(Reflect<ParticleSystem>& r);

  float duration = 1.f;
  bool looping = true;
  bool play_on_awake = true;
  float emission_rate = 10.f;  // particles per second
  int burst = 0;               // particles emitted at once when playing starts
  int max_particles = 64;
  float start_lifetime = 1.f;
  float start_speed = 2.f;
  float start_size = 0.3f;
  Vec4 start_colour{1.f, 0.8f, 0.3f, 1.f};
  float spread = 1.f;  // 0: straight along the object's forward, 1: any direction
  std::uint32_t seed = 1;

  // Starts emitting; an effect already playing goes on unchanged.
  void play();
  // Stops emitting and lets the live particles fade; `clear` removes them at once.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  bool is_playing() const { return emitting_ || !particles_.empty(); }
  bool is_emitting() const { return emitting_; }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  double play_time() const { return elapsed_; }

  // Moves the effect on by `dt` seconds; update() calls it with the frame time.
  void simulate(float dt);

  void on_enable() override;
  void update() override;
  void on_disable() override;

 private:
  void emit(int count);
  float next_random();  // in [0, 1]

  std::vector<Particle> particles_;
  bool emitting_ = false;
  double elapsed_ = 0.0;
  float owed_ = 0.f;  // fractional particles carried between steps
  std::uint32_t rng_ = 0;
};

}  // namespace skycar
