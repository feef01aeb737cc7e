#include "platform/world/particle_system.hpp"

#include <algorithm>
#include <cmath>

namespace skycar {

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
  r.method("play", &ParticleSystem::play)
      .property("is_playing", &ParticleSystem::is_playing)
      .property("particle_count", &ParticleSystem::particle_count)
      .field("emission_rate", &ParticleSystem::emission_rate);
}

void ParticleSystem::play() {
  if (emitting_) return;
  if (rng_ == 0) rng_ = seed ? seed : 1u;
  emitting_ = true;
  elapsed_ = 0.0;
  owed_ = 0.f;
  // Room for the burst and what the rate keeps alive at once, taken in one go rather than
  // doubled into as the burst is pushed: explosions are made many times a second.
  const float alive = std::max(0.f, emission_rate) * std::max(0.f, start_lifetime);
  const float wanted = static_cast<float>(std::max(burst, 0)) + std::ceil(std::min(alive, 1e6f));
  particles_.reserve(static_cast<std::size_t>(
      std::clamp(wanted, 0.f, static_cast<float>(std::max(max_particles, 0)))));
  emit(burst);
}

void ParticleSystem::stop(bool clear_particles) {
  emitting_ = false;
  if (clear_particles) clear();
}

float ParticleSystem::next_random() {
  rng_ ^= rng_ << 13;  // xorshift32: the effect's own stream leaves the game's random alone
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_) / 4294967295.f;
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  // Particles refused at the cap are dropped, not owed later.
  for (int i = 0; i < count && particle_count() < max_particles; ++i) {
    // A direction around forward; spread 1 reaches all the way round.
    float yaw = (next_random() * 2.f - 1.f) * 180.f * spread;
    float pitch = (next_random() * 2.f - 1.f) * 90.f * spread;
    Vec3 dir = t.rotation() * (quat_from_euler({pitch, yaw, 0.f}) * kForward);
    particles_.push_back(
        {t.position(), dir * start_speed, 0.f, start_lifetime, start_size, start_colour});
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
    // Computed from start_colour, so the fade is linear: half the lifetime leaves half the alpha.
    p.colour.w = start_colour.w * std::max(0.f, 1.f - p.age / std::max(p.lifetime, 1e-4f));
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;

  double before = elapsed_;
  elapsed_ += dt;
  double active = dt;
  if (!looping && elapsed_ + Time::kClockEpsilon >= duration) {
    // The last step earns only the time left: at 0.95 of 1 s, a 0.1 step counts as 0.05.
    active = std::max(0.0, duration - before);
    emitting_ = false;
  } else if (looping && duration > 0.f && elapsed_ >= duration) {
    elapsed_ = std::fmod(elapsed_, static_cast<double>(duration));
  }
  owed_ += static_cast<float>(active) * std::max(0.f, emission_rate);
  // At 10 per second and 0.016 s steps, the seventh step reaches 1.12, emits one and carries 0.12.
  int whole = static_cast<int>(owed_);
  owed_ -= static_cast<float>(whole);
  emit(whole);
}

void ParticleSystem::on_enable() {
  if (play_on_awake) play();
}

void ParticleSystem::update() {
  simulate(world().time().delta_time());
}

void ParticleSystem::on_disable() {
  stop(true);
}

}  // namespace skycar
