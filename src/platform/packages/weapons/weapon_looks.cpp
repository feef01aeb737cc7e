/*
 * Describes projectiles and effects as templates built in code. Each function returns a name and a
 * lambda that adds shapes, particles or behaviours to the root object it is given, so the work
 * happens when the lambda runs. Settings are captured by value and stay valid after the function
 * returns. For bullets and missiles configure runs last, so that its values replace the defaults.
 */
#include "platform/packages/weapons/weapon_looks.hpp"

#include "platform/packages/weapons/bullet.hpp"
#include "platform/packages/weapons/explosion.hpp"
#include "platform/packages/weapons/missile.hpp"
#include "platform/world/particle_system.hpp"
#include "platform/world/shape.hpp"

namespace skycar {

namespace {

const Vec4 kYellow{1.f, 0.9f, 0.2f, 1.f};
const Vec4 kGrey{0.55f, 0.57f, 0.6f, 1.f};
const Vec4 kOrange{1.f, 0.55f, 0.1f, 1.f};
const Vec4 kTracer{1.f, 0.95f, 0.55f, 1.f};
const Vec4 kTracerGlow{1.f, 0.85f, 0.3f, 0.75f};
const Vec4 kSmoke{0.75f, 0.75f, 0.78f, 0.55f};

// Capsules stand along Y; projectiles fly along Z.
Quat lying() {
  // A quarter turn about X carries the Y axis onto Z.
  return quat_from_euler({90.f, 0.f, 0.f});
}

// Adds a one-time puff: with looping off and an emission rate of zero, the burst of count
// particles is all that comes out.
ParticleSystem& burst(GameObject& root, int count, float speed, float size, Vec4 colour,
                      float life) {
  auto& p = root.add_component<ParticleSystem>();
  p.looping = false;
  p.duration = 0.05f;
  p.emission_rate = 0.f;
  p.burst = count;
  p.start_speed = speed;
  p.start_size = size;
  p.start_colour = colour;
  p.start_lifetime = life;
  return p;
}

// Puffs left in the air behind a missile: the particles live in the world, so they stay where
// they were let go while the missile flies on.
void smoke_trail(GameObject& missile) {
  GameObject& trail = missile.world().create_object("SmokeTrail", &missile);
  // Forward is +Z, so the negative offset lets smoke out at the rear, opposite the orange tip at
  // 0.6.
  trail.transform().set_local_position({0.f, 0.f, -0.7f});
  auto& p = trail.add_component<ParticleSystem>();
  p.looping = true;
  p.emission_rate = 45.f;
  // At 45 puffs a second living 0.9 seconds each, about 41 exist at once, which stays below this
  // cap.
  p.max_particles = 64;
  p.start_lifetime = 0.9f;
  p.start_speed = 0.6f;
  p.start_size = 0.45f;
  p.start_colour = kSmoke;
  p.spread = 1.f;
}

}  // namespace

Template bullet_template(std::function<void(Bullet&)> configure) {
  return {"Bullet", [configure](GameObject& root) {
            // A long bright tracer with a glow: seen from behind, a plain round is a speck of a
            // pixel or two at play distances.
            auto& look = root.add_component<ShapeRenderer>(Primitive::Capsule,
                                                           Vec3(0.3f, 3.f, 0.3f), kTracer);
            look.rotation = lying();
            root.add_component<ShapeRenderer>(Primitive::Sphere, Vec3(0.9f), kTracerGlow);
            auto& bullet = root.add_component<Bullet>();
            // Calling an empty std::function throws, and empty is the default argument.
            if (configure) configure(bullet);
          }};
}

Template missile_template(std::function<void(Missile&)> configure) {
  return {"Missile", [configure](GameObject& root) {
            auto& body = root.add_component<ShapeRenderer>(Primitive::Capsule,
                                                           Vec3(0.3f, 0.6f, 0.3f), kGrey);
            body.rotation = lying();
            root.add_component<ShapeRenderer>(Primitive::Sphere, Vec3(0.3f), kOrange,
                                              Vec3(0.f, 0.f, 0.6f));
            smoke_trail(root);
            auto& missile = root.add_component<Missile>();
            if (configure) configure(missile);
          }};
}

Template explosion_template(float radius, float duration) {
  return {"Explosion", [radius, duration](GameObject& root) {
            auto& look =
                root.add_component<ShapeRenderer>(Primitive::Sphere, Vec3(radius), kOrange);
            look.colour.w = 0.85f;
            // Speed and size follow the radius: a radius of 10 starts 24 particles at speed 20 and
            // size 3, living as long as the blast's duration.
            burst(root, 24, radius * 2.f, radius * 0.3f, kOrange, duration);
            auto& blast = root.add_component<Explosion>();
            blast.Radius = radius;
            blast.Duration = duration;
          }};
}

Template spark_template() {
  return {"Spark", [](GameObject& root) {
            root.add_component<ShapeRenderer>(Primitive::Sphere, Vec3(0.25f), kYellow);
            burst(root, 6, 4.f, 0.08f, kYellow, 0.3f);
          }};
}

Template muzzle_flash_template() {
  // Nothing added here removes the flash; WeaponLauncher destroys it after MuzzleFlashLifeTime.
  return {"MuzzleFlash", [](GameObject& root) {
            root.add_component<ShapeRenderer>(Primitive::Sphere, Vec3(0.35f),
                                              Vec4(1.f, 0.85f, 0.4f, 0.9f));
          }};
}

}  // namespace skycar
