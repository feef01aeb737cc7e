#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/damage_package.hpp"

namespace skycar {

// On the player's vehicles: a hit flashes the screen's edge (the object named "hitFlash",
// whose images fade out over `flashSeconds`) and shakes the following cameras a little.
class HitFeedback : public Behaviour<HitFeedback> {
 public:
  static constexpr std::string_view kClassName = "HitFeedback";
  static void reflect(Reflect<HitFeedback>& r);

  float flashSeconds = 0.35f;
  float flashAlpha = 0.55f;
  float shakeMetres = 0.25f;
  float shakeSeconds = 0.3f;

  void ApplyDamage(DamagePackage package);
  void update() override;

  bool flashing() const { return flash_left_ > 0.f; }

 private:
  void set_flash(float alpha);

  float flash_left_ = 0.f;
  float shake_left_ = 0.f;
  Ref<GameObject> flash_;
};

}  // namespace skycar
