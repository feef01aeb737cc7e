#pragma once

#include <optional>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

namespace ui {
class Text;
}

// Shows how fast the player's vehicle goes, in km/h, on `label`. The speed is measured from
// how far the vehicle moved, so it reads the same for the car and the flying car; a jump
// (a reset, a change of vehicle) is not counted as speed.
class Speedometer : public Behaviour<Speedometer> {
 public:
  static constexpr std::string_view kClassName = "Speedometer";
  static void reflect(Reflect<Speedometer>& r);

  Ref<ui::Text> label;
  float smoothing = 0.2f;    // seconds for the reading to follow a change
  float largestStep = 20.f;  // metres in one frame beyond which a move is a jump
  float metresPerSecond() const { return speed_; }

  void late_update() override;

 private:
  Ref<GameObject> vehicle_;
  std::optional<Vec3> last_;
  float speed_ = 0.f;
};

}  // namespace skycar
