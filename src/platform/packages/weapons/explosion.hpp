#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/target_tags.hpp"

namespace skycar {

// A blast: at its start it sends "ApplyDamage" (Damage, no owner) once to every object within
// `Radius` whose tag is among `TargetTag`, then its sphere look grows and fades and the object
// removes itself after `Duration`. With Damage 0 it is only a look.
class Explosion : public Behaviour<Explosion> {
 public:
  static constexpr std::string_view kClassName = "Explosion";
  static void reflect(Reflect<Explosion>& r);

  float Radius = 5.f;
  std::int32_t Damage = 0;
  TargetTags TargetTag = make_target_tags();
  float Duration = 1.f;

  // Deals the blast's damage; later calls do nothing.
  void Explode();
  bool exploded() const { return exploded_; }

  void start() override;
  void update() override;

 private:
  double started_ = 0.0;
  bool exploded_ = false;
};

}  // namespace skycar
