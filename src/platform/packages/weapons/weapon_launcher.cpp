/*
 * Fires volleys from a muzzle and keeps a tracked target for aiming. Shoot passes the gates of
 * interval, ammunition and lock, then spends the round, and only then spawns and arms the
 * projectiles and plays the flash and sound. The shooter object is worked out once per volley and
 * serves as velocity source and as `Owner`; the target search also uses it, to leave out the craft
 * itself. `Target` is refreshed every update, and again in Shoot when a lock is required.
 */
#include "platform/packages/weapons/weapon_launcher.hpp"

#include "platform/packages/weapons/damage_base.hpp"
#include "platform/packages/weapons/damage_delivery.hpp"
#include "platform/packages/weapons/missile.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world/audio_source.hpp"

namespace skycar {

void WeaponLauncher::reflect(Reflect<WeaponLauncher>& r) {
  r.method("Shoot", &WeaponLauncher::Shoot)
      .method("Reload", &WeaponLauncher::Reload)
      .field("ShowCrosshair", &WeaponLauncher::ShowCrosshair)
      .field("OnActive", &WeaponLauncher::OnActive)
      .field("FireInterval", &WeaponLauncher::FireInterval)
      .field("UnlimitedAmmo", &WeaponLauncher::UnlimitedAmmo)
      .field("Ammo", &WeaponLauncher::Ammo)
      .field("AmmoMax", &WeaponLauncher::AmmoMax)
      .field("ProjectilesPerShot", &WeaponLauncher::ProjectilesPerShot)
      .field("Spread", &WeaponLauncher::Spread)
      .field("RequireLock", &WeaponLauncher::RequireLock)
      .method("locked", &WeaponLauncher::locked)
      .field("Target", &WeaponLauncher::Target);
}

bool WeaponLauncher::ready() const {
  if (!Projectile || (!UnlimitedAmmo && Ammo <= 0)) return false;
  // The small clock tolerance keeps rounding from delaying a volley that is due exactly now.
  // `last_volley_` starts at minus infinity, so the first volley never waits.
  return world().time().time() + Time::kClockEpsilon >= last_volley_ + FireInterval;
}

void WeaponLauncher::Shoot() {
  if (!ready()) return;
  if (RequireLock) {
    Target = search();  // a launcher chosen this frame has not looked yet
    if (!locked()) return;
  }
  // Set only after the lock check, so a refused shot costs neither the interval nor a round.
  last_volley_ = world().time().time();
  if (!UnlimitedAmmo) --Ammo;
  GameObject& from = shooter();
  Vec3 velocity{0.f};
  if (auto* body = from.get_component<Rigidbody>()) velocity = body->velocity();
  for (int i = 0; i < ProjectilesPerShot; ++i) fire_one(from, velocity);
  flash_and_sound();
}

GameObject& WeaponLauncher::shooter() const {
  if (Shooter) return *Shooter;
  if (auto* body = game_object().get_component_in_parent<Rigidbody>()) return body->game_object();
  // The walk goes on to the root and overwrites `highest` at each collider, so the topmost one
  // wins, not the nearest.
  GameObject* highest = nullptr;
  for (GameObject* o = &game_object(); o; o = o->parent())
    if (o->get_component<Collider>()) highest = o;
  return highest ? *highest : game_object();
}

Vec3 WeaponLauncher::muzzle_position() const {
  return transform().transform_point(MuzzleOffset);
}

void WeaponLauncher::fire_one(GameObject& shooter_object, Vec3 shooter_velocity) {
  Random& random = world().random();
  Quat aim = transform().rotation();
  // The two offsets are drawn separately: a Spread of 2 turns the aim by -2 to 2 degrees about
  // each of two axes, with no roll. At 0 no random numbers are drawn, which leaves the world's
  // sequence untouched.
  if (Spread > 0.f)
    aim =
        aim * quat_from_euler({random.range(-Spread, Spread), random.range(-Spread, Spread), 0.f});
  GameObject& p = world().instantiate(Projectile, muzzle_position(), aim);
  arm(p, shooter_object, shooter_velocity);
}

void WeaponLauncher::arm(GameObject& p, GameObject& shooter_object, Vec3 shooter_velocity) {
  auto visit = [&](Component& c) {
    if (auto* d = dynamic_cast<DamageBase*>(&c)) {
      d->TargetTag = TargetTag;
      d->Owner = &shooter_object;
    }
    // The qualified name is needed because the member template `Projectile` hides the class inside
    // this scope.
    if (auto* own = dynamic_cast<skycar::Projectile*>(&c); own && InheritVelocity)
      own->InheritedVelocity = shooter_velocity;
    // Without a tracked target the missile keeps whatever `Target` its template gave it.
    if (auto* m = dynamic_cast<Missile*>(&c); m && Target) m->Target = Target;
  };
  p.each_component_in_tree<Component>(visit);  // the projectile and its parts, inactive too
  // Only a body on the projectile's root object is launched. With LaunchSpeed at 0 it gets just
  // the shooter's velocity, or none when InheritVelocity is off.
  if (auto* body = p.get_component<Rigidbody>()) {
    Vec3 v = p.transform().forward() * LaunchSpeed;
    if (InheritVelocity) v += shooter_velocity;
    body->set_velocity(v);
  }
}

void WeaponLauncher::flash_and_sound() {
  if (MuzzleFlash) {
    GameObject& flash =
        world().instantiate(MuzzleFlash, muzzle_position(), transform().rotation(), &game_object());
    world().destroy(flash, MuzzleFlashLifeTime);
  }
  if (!FireSound) return;
  // A missing or inactive source falls back to a sound played at the muzzle point, so the shot is
  // still heard.
  if (auto* source = game_object().get_component<AudioSource>();
      source && source->is_active_and_enabled())
    source->play_one_shot(FireSound);
  else
    AudioSource::play_clip_at_point(world(), FireSound, muzzle_position());
}

void WeaponLauncher::update() {
  track();
}

void WeaponLauncher::track() {
  // Only the selected launcher aims, and one that fires only when locked, so the lock can be
  // shown; a stale lock must not steer the next missile.
  Target = OnActive || RequireLock ? search() : nullptr;
}

GameObject* WeaponLauncher::search() const {
  // With tracking off there is never a target, so a launcher that also has `RequireLock` does not
  // fire.
  if (!TrackTargets) return nullptr;
  return find_target_in_cone(world(), muzzle_position(), transform().forward(), AimRange, AimAngle,
                             TargetTag, &shooter(), SightMask);
}

}  // namespace skycar
