/*
 * Takes damage for one object and turns running out of hit points into effects, level state and
 * events. ApplyDamage lowers HP and, depending on the object's tag, calls Dead, which spawns the
 * effect, reports the death once and destroys the object. The player's health is mirrored into the
 * LevelSession, which may be absent, so each use tests for it.
 */
#include "combat/damage_manager.hpp"

#include <glm/gtc/quaternion.hpp>

#include "combat/death_reports.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/world/audio_source.hpp"
#include "platform/world/particle_system.hpp"
#include "state/level_session.hpp"

namespace skycar {

namespace {

// A uniformly random rotation (Shoemake's method).
Quat random_rotation(Random& random) {
  float u1 = random.value(), u2 = random.value() * 6.2831853f, u3 = random.value() * 6.2831853f;
  // The squares of a and b add up to 1, so the quaternion already has unit length; normalizing
  // removes rounding error.
  float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
  return glm::normalize(
      Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace

void DamageManager::reflect(Reflect<DamageManager>& r) {
  r.method("ApplyDamage", &DamageManager::ApplyDamage)
      .method("Dead", &DamageManager::Dead)
      .field("HP", &DamageManager::HP)
      .field("HPmax", &DamageManager::HPmax)
      .field("deadCalled", &DamageManager::deadCalled)
      .field("deadCalledFlag", &DamageManager::deadCalledFlag);
}

void DamageManager::start() {
  // The starting HP becomes the maximum, replacing any HPmax set beforehand; the fire threshold
  // depends on it.
  HPmax = HP;
  if (OnFireParticle) OnFireParticle->stop();
}

bool DamageManager::is_player() const {
  return game_object().compare_tag("Player") || game_object().compare_tag("FlyCar");
}

// Robots die from damage like enemy flying cars; otherwise a robot level could never be won.
bool DamageManager::dies_from_damage() const {
  const GameObject& o = game_object();
  return o.compare_tag("FlyCar") || o.compare_tag("FlyEnemy") || o.compare_tag("RoboEnemy");
}

void DamageManager::ApplyDamage(DamagePackage package) {
  // True only if an earlier hit took HP below zero; exactly 0 does not count. The hit then spawns
  // the wreck in place of doing damage, or, without a template, logs an error and is applied as
  // usual.
  if (HP < 0) {
    if (destroyedObjectToInstantiateOnDead) {
      world().instantiate(destroyedObjectToInstantiateOnDead, transform().position(),
                          transform().rotation());
      return;
    }
    world().log().error("Nothing To Instantiate.");
  }
  play_hit_sound();
  HP -= package.Damage;
  LevelSession* session = LevelSession::Instance(world());
  if (is_player() && session) session->PlayerHealth = HP;
  // The half is truncated: an HPmax of 100 starts the fire at 49, not at 50, and an HPmax of 25
  // gives 12, so it starts at 11.
  if (OnFireParticle && HP < static_cast<std::int32_t>(static_cast<float>(HPmax) * 0.5f))
    OnFireParticle->play();
  if (game_object().compare_tag("Player") && HP <= 0 && session && !session->playerDeadCalled) {
    // Sent before Dead, which hands the object over for destruction.
    game_object().send_message("OnDead", to_value(package.Owner));
    Dead();
  }
  if (dies_from_damage() && HP <= 0 && !deadCalled) Dead();
}

void DamageManager::play_hit_sound() {
  if (HitSound.empty()) return;
  auto& clip = HitSound[static_cast<std::size_t>(
      world().random().range(0, static_cast<int>(HitSound.size())))];
  AudioSource::play_clip_at_point(world(), clip, transform().position(), 1.f);
}

void DamageManager::Dead() {
  spawn_death_effect();
  if (!deadCalledFlag) {
    // Set before reporting, so a listener that calls Dead again cannot cause a second report.
    deadCalledFlag = true;
    report_death();
  }
  world().destroy(game_object());
}

void DamageManager::spawn_death_effect() {
  if (!Effect) return;
  GameObject& fx = world().instantiate(Effect, transform().position(), transform().rotation());
  auto* mine = game_object().get_component<Rigidbody>();
  auto* its = fx.get_component<Rigidbody>();
  // The effect takes over the motion only when both objects have a rigid body; otherwise it stays
  // as spawned.
  if (!mine || !its) return;
  its->set_velocity(mine->velocity());
  Vec3 spin = euler_from_quat(random_rotation(world().random()));
  its->add_torque(spin * static_cast<float>(world().random().range_inclusive(100, 1999)));
}

void DamageManager::report_death() {
  const GameObject& o = game_object();
  if (o.compare_tag("RoboEnemy") || o.compare_tag("FlyEnemy")) {
    DeathReports::of(world()).enemy_died.raise();
    for (auto& extra : objectsToDestroyOnDead)
      if (extra) world().destroy(*extra);
  } else if (is_player()) {
    LevelSession* session = LevelSession::Instance(world());
    // Zeroed before the event, so listeners read a health of 0 rather than a negative one.
    // playerDeadCalled is set after it, so they still find it unset on a first death.
    if (session) session->PlayerHealth = 0;
    DeathReports::of(world()).player_died.raise();
    if (session) session->playerDeadCalled = true;
  }
}

}  // namespace skycar
