#pragma once

#include <string_view>

#include "platform/packages/weapons/projectile.hpp"

namespace skycar {

// A fast, straight shot that strikes one object; leaves a small spark where it hits.
class Bullet : public Extends<Bullet, Projectile> {
 public:
  static constexpr std::string_view kClassName = "Bullet";

  Bullet();

 protected:
  Template impact_look() const override;
  float impact_look_life() const override { return 0.3f; }
};

}  // namespace skycar
