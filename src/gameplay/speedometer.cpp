#include "gameplay/speedometer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/player_vehicle.hpp"
#include "platform/ui/text.hpp"

namespace skycar {

namespace {

constexpr float kKilometresPerHour = 3.6f;
constexpr float kStandingStill = 0.5f;  // metres a second
constexpr float kSmallestStep = 1e-4f;  // seconds; below it (the pause's crawl) keep the reading

}  // namespace

void Speedometer::reflect(Reflect<Speedometer>& r) {
  r.method("metresPerSecond", &Speedometer::metresPerSecond)
      .field("smoothing", &Speedometer::smoothing);
}

void Speedometer::late_update() {
  GameObject* vehicle = player_vehicle(world());
  const float dt = world().time().delta_time();
  if (!vehicle) {
    last_.reset();
  } else {
    Vec3 at = vehicle->transform().position();
    if (vehicle != vehicle_.get()) last_.reset();
    vehicle_ = Ref<GameObject>(vehicle);
    if (last_ && dt > kSmallestStep) {
      float step = glm::length(at - *last_);
      if (step <= largestStep) {
        float follow = std::min(1.f, dt / std::max(smoothing, dt));
        speed_ += (step / dt - speed_) * follow;
      }
    }
    last_ = at;
  }
  // A vehicle settling on its wheels is standing still to the player.
  float shown = speed_ < kStandingStill ? 0.f : speed_ * kKilometresPerHour;
  if (ui::Text* text = label.get())
    text->set_text(std::to_string(static_cast<int>(std::lround(shown))) + " km/h");
}

}  // namespace skycar
