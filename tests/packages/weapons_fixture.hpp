#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/weapons.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world/shape.hpp"

namespace skycar::test {

// Records every "ApplyDamage" its object receives.
struct HitRecorder : Behaviour<HitRecorder> {
  static constexpr std::string_view kClassName = "HitRecorder";
  std::vector<DamagePackage> hits;
  void ApplyDamage(DamagePackage p) { hits.push_back(p); }
  int total() const {
    int sum = 0;
    for (auto& h : hits) sum += h.Damage;
    return sum;
  }
  static void reflect(Reflect<HitRecorder>& r) {
    r.method("ApplyDamage", &HitRecorder::ApplyDamage);
  }
};

inline void expect_position(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A headless world with physics, stepped at 60 frames a second, log captured.
class WeaponsFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  WeaponsFixture() { world.log().add_sink(log); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Steps until `done` holds or `limit` frames have passed; returns whether it held.
  template <class F>
  bool frames_until(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world.step(kFrame);
    }
    return done();
  }

  // A box-shaped object with a hit recorder, tagged.
  HitRecorder& target(const std::string& name, Vec3 position, const std::string& tag = "Enemy",
                      Vec3 size = Vec3(2.f)) {
    GameObject& o = world.create_object(name);
    o.set_tag(tag);
    o.transform().set_position(position);
    o.add_component<BoxCollider>().set_size(size);
    return o.add_component<HitRecorder>();
  }

  // A launcher on its own object at the origin, aiming along +Z.
  WeaponLauncher& launcher(Template projectile, float interval = 0.f) {
    auto& l = world.create_object("launcher").add_component<WeaponLauncher>();
    l.Projectile = std::move(projectile);
    l.FireInterval = interval;
    return l;
  }

  // A projectile template that counts how many were built.
  Template counted(std::shared_ptr<int> built) {
    return {"Round", [built](GameObject& root) {
              ++*built;
              root.add_component<Bullet>();
            }};
  }

  World world;
  PhysicsSystem& physics = install_physics(world);
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
};

}  // namespace skycar::test
