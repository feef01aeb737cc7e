#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// What a roadside prop weighs once the car knocks it loose (HitRigidBodyObjectsCar), in
// kilograms; set from the prop's kind in the city's data.
class PropMass : public Behaviour<PropMass> {
 public:
  static constexpr std::string_view kClassName = "PropMass";
  static void reflect(Reflect<PropMass>& r) { r.field("mass", &PropMass::mass); }

  float mass = 1.f;
};

}  // namespace skycar
