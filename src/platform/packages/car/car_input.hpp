#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/car/car_input_map.hpp"

namespace skycar {

// Makes the car on its object the player's: each physics step it hands the CarController the
// touch controls and keys read through `map`. Cars without it (showcase and computer-driven
// cars) take the inputs their own code sets.
class CarInput : public Behaviour<CarInput> {
 public:
  static constexpr std::string_view kClassName = "CarInput";

  CarInputMap map;

  // The world's keyboard and touch controls as `map` reads them; zero when neither is installed.
  CarInputs read() const;
};

}  // namespace skycar
