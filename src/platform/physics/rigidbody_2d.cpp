#include "platform/physics/rigidbody_2d.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_system.hpp"

namespace skycar {

Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->remove_body_2d(*this);
}

void Rigidbody2D::on_enable() {
  if (!system_) system_ = world().find_service<PhysicsSystem>();
  if (system_) system_->add_body_2d(*this);
}

void Rigidbody2D::on_disable() {
  if (system_) system_->remove_body_2d(*this);
}

void Rigidbody2D::integrate(float dt) {
  Transform& t = transform();
  Vec3 p = t.position();
  if (t.version() != written_version_) {
    x_ = p.x;
    y_ = p.y;
  }
  // The fixed step is a whole number of microseconds; snapping it keeps the float rounding of
  // 0.02 from piling up, so a drift of 30 units at 3 per second takes exactly 500 steps.
  double step = std::round(static_cast<double>(dt) * 1e6) / 1e6;
  x_ += static_cast<double>(velocity_.x) * step;
  y_ += static_cast<double>(velocity_.y) * step;
  t.set_position({static_cast<float>(x_), static_cast<float>(y_), p.z});
  if (angular_velocity_ != 0.f)
    t.rotate({0.f, 0.f, angular_velocity_ * static_cast<float>(step)}, true);
  written_version_ = t.version();
}

}  // namespace skycar
