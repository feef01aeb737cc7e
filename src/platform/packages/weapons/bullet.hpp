#pragma once

#include <string_view>

#include "platform/packages/weapons/projectile.hpp"

namespace skycar {

// A fast, straight shot that strikes one object; leaves a small spark where it hits.
class Bullet : public Projectile {
 public:
  static constexpr std::string_view kClassName = "Bullet";
  static void reflect(Reflect<Bullet>& r);
  const ClassInfo& class_info() const override { return ClassInfo::of<Bullet>(); }

  Bullet();

 protected:
  Template impact_look() const override;
  float impact_look_life() const override { return 0.3f; }
};

}  // namespace skycar
