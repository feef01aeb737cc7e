#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Share of the remaining distance covered in `dt` at a damping rate: the same path whatever the
// frame rate. A rate of 0 or less means no damping (jump straight there).
float damping_step(float rate, float dt);

// How far along the segment from `from` to `to` the first wall stands, if one does: the
// following cameras pull in along their view ray so they never sit inside a building.
using ViewBlocker = std::function<std::optional<float>(Vec3 from, Vec3 to)>;

// Where a camera that wants to stand at `wanted`, looking at `focus`, can stand: in front of
// the first wall between them, `margin` metres clear of it.
Vec3 unblocked_view(const ViewBlocker& blocker, Vec3 focus, Vec3 wanted, float margin = 0.3f);

// A short shake of a camera: an offset that wobbles and dies away over `seconds`. The camera
// takes it off again before its next move, so its own path is never disturbed.
class CameraShake {
 public:
  void start(float metres, float seconds);
  bool active() const { return left_ > 0.f; }
  // The offset for this frame, after taking the last one off `position`.
  Vec3 apply(Vec3 position, float dt);
  Vec3 settle(Vec3 position);  // takes the last offset off without adding a new one

 private:
  float amplitude_ = 0.f;
  float length_ = 0.f;
  float left_ = 0.f;
  float phase_ = 0.f;
  Vec3 last_{0.f};
};

// The ground car's camera: stays `distance` behind the target along its heading and `height`
// above it, looking at it. Heading and height catch up with the target at their damping rates;
// the camera starts from wherever its object stands, so moving the object first avoids a jump.
class CarFollowCamera : public Behaviour<CarFollowCamera> {
 public:
  static constexpr std::string_view kClassName = "CarFollowCamera";
  static void reflect(Reflect<CarFollowCamera>& r);

  float distance = 6.f;
  float height = 2.5f;
  float look_height = 1.f;  // the point looked at, above the target's origin
  float height_damping = 2.f;
  float rotation_damping = 3.f;
  float sensitivity = 1.f;  // the player's choice: how quickly the camera turns after the car

  void set_target(GameObject* target) { target_ = target; }
  GameObject* target() const { return target_.get(); }
  // The ground car to follow, as gameplay code points the camera at the car it spawned.
  void set_car_target(GameObject* car) { set_target(car); }
  void set_view_blocker(ViewBlocker blocker) { blocker_ = std::move(blocker); }

  void shake(float metres, float seconds) { shake_.start(metres, seconds); }
  bool shaking() const { return shake_.active(); }

  void late_update() override;

 private:
  CameraShake shake_;
  Ref<GameObject> target_ref() const { return target_; }
  void set_target_ref(Ref<GameObject> t) { target_ = std::move(t); }

  Ref<GameObject> target_;
  ViewBlocker blocker_;
};

// The flying car's camera: holds `offset` behind and above the target in a frame that follows
// the target's heading and pitch but never its roll, and looks at a point `look_ahead` in front
// of it with the world's up, so the horizon stays level however the craft lands after a crash.
// High up the whole view tilts down about the craft (see `tilt_from`), so the streets below
// stay in sight. Gameplay code changes the Camera's field of view; this leaves it alone.
class FollowTargetCamera : public Behaviour<FollowTargetCamera> {
 public:
  static constexpr std::string_view kClassName = "FollowTargetCamera";
  static void reflect(Reflect<FollowTargetCamera>& r);

  Vec3 offset{0.f, 3.f, -10.f};
  float look_ahead = 5.f;
  // From `tilt_from` metres above the ground the view tilts `tilt_per_metre` degrees down per
  // metre of height, up to `max_tilt`.
  float tilt_from = 0.f, tilt_per_metre = 0.f, max_tilt = 0.f;
  float position_damping = 6.f;
  float rotation_damping = 6.f;
  float sensitivity = 1.f;  // the player's choice: how quickly the camera turns after the craft

  void set_target(GameObject* target) { target_ = target; }
  GameObject* target() const { return target_.get(); }
  void set_view_blocker(ViewBlocker blocker) { blocker_ = std::move(blocker); }

  void shake(float metres, float seconds) { shake_.start(metres, seconds); }
  bool shaking() const { return shake_.active(); }

  void late_update() override;

 private:
  CameraShake shake_;
  Ref<GameObject> target_ref() const { return target_; }
  void set_target_ref(Ref<GameObject> t) { target_ = std::move(t); }

  Quat tilted(Quat frame, float height) const;

  Ref<GameObject> target_;
  ViewBlocker blocker_;
};

}  // namespace skycar
