#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/target_tags.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

// Fires one kind of projectile from its object. `Shoot()` fires a volley only when
// `FireInterval` seconds of game time have passed since the last one and there is ammunition
// (or it is unlimited); otherwise it does nothing. A volley is `ProjectilesPerShot`
// projectiles from the muzzle (`MuzzleOffset`, in the launcher's own space), each turned at
// random by up to `Spread` degrees (the world's seeded random), and costs one round.
//
// Each projectile gets this launcher's `TargetTag` array (shared, not copied) and the shooter
// as `Owner` on every DamageBase it has; the package's projectiles also get the shooter's
// velocity when `InheritVelocity` is on, and a missile the target this launcher tracks. A
// projectile with its own Rigidbody is launched at `LaunchSpeed` along the muzzle.
//
// While `OnActive` (the selected launcher of its set) it shows its crosshair if `ShowCrosshair`
// and, if `TrackTargets`, tracks the nearest target in its aim cone that no collider on
// `SightMask` hides. With `RequireLock` it tracks also while not selected and fires only while
// it tracks one (`locked()`), so a homing missile is never sent off at a wall.
class WeaponLauncher : public Behaviour<WeaponLauncher> {
 public:
  static constexpr std::string_view kClassName = "WeaponLauncher";
  static void reflect(Reflect<WeaponLauncher>& r);

  // What a frame reads (selection, tracking, readiness to fire) comes first, together.
  bool OnActive = false;
  bool TrackTargets = true;  // off for launchers whose projectiles never seek
  bool RequireLock = false;
  bool UnlimitedAmmo = true;
  std::int32_t Ammo = 30;
  float FireInterval = 0.1f;  // seconds of game time between volleys

 private:
  double last_volley_ = -std::numeric_limits<double>::infinity();

 public:
  Ref<GameObject> Target;
  Template Projectile;

  TargetTags TargetTag = make_target_tags();
  bool ShowCrosshair = false;
  std::int32_t AmmoMax = 30;
  int ProjectilesPerShot = 1;
  float Spread = 0.f;  // degrees
  Vec3 MuzzleOffset{0.f};
  bool InheritVelocity = true;
  float LaunchSpeed = 0.f;  // for projectiles that are rigid bodies
  Template MuzzleFlash;
  float MuzzleFlashLifeTime = 0.1f;
  AudioClipPtr FireSound;
  // The object its projectiles spare. Empty: the nearest Rigidbody's object above the
  // launcher, else the highest ancestor with a collider, else the launcher's own object.
  Ref<GameObject> Shooter;

  float AimRange = 300.f;
  float AimAngle = 20.f;        // half-angle of the tracking cone, degrees
  std::uint32_t SightMask = 0;  // layers that hide a target; 0: none

  void Shoot();
  bool ready() const;  // the interval has passed and there is ammunition
  bool locked() const { return Target && !Target->pending_destroy(); }
  bool crosshair_shown() const { return ShowCrosshair && OnActive; }
  void Reload() { Ammo = AmmoMax; }
  GameObject& shooter() const;
  Vec3 muzzle_position() const;

  void update() override;

 private:
  void track();
  GameObject* search() const;
  void fire_one(GameObject& shooter_object, Vec3 shooter_velocity);
  void arm(GameObject& projectile, GameObject& shooter_object, Vec3 shooter_velocity);
  void flash_and_sound();
};

}  // namespace skycar
