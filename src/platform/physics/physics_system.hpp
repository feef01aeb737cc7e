#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"

namespace skycar {

class Collider;
class Rigidbody;
class Rigidbody2D;
class World;

namespace physics {
class BulletWorld;
}

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
};

// Rigid bodies, colliders, triggers and queries of one world, stepped once per fixed step.
// Contact callbacks (on_trigger_enter/exit, on_collision_enter) are delivered after each step
// to the active, enabled components of both objects involved (and of the body's object when a
// collider sits on a child of it), in creation order of the colliders. Trigger and contact
// events need a Rigidbody on at least one side; two triggers never meet.
class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void fixed_step(World& world, float dt) override;
  std::int64_t step_count() const { return steps_; }

  Vec3 gravity() const;
  void set_gravity(Vec3 g);

  // Layer collision matrix (all pairs collide by default). Applies to contacts and triggers,
  // not to queries, which use their own mask.
  void set_layer_collision(std::string_view a, std::string_view b, bool collide);
  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;
  // Stops (or restores) contacts and trigger events between two colliders. Between two
  // colliders that share a body with other colliders, the whole pair of bodies is affected.
  void ignore_collision(Collider& a, Collider& b, bool ignore = true);
  bool ignoring(const Collider& a, const Collider& b) const;

  // Colliders on the masked layers overlapping the shape, each once, in creation order.
  std::vector<Collider*> overlap_box(Vec3 center, Vec3 half_extents,
                                     Quat rotation = Quat{1, 0, 0, 0},
                                     std::uint32_t layer_mask = kAllLayers,
                                     bool include_triggers = false) const;
  // The same, added to `out` after what it holds: a query made every frame into a buffer
  // that keeps its room allocates nothing.
  void overlap_box_into(std::vector<Collider*>& out, Vec3 center, Vec3 half_extents,
                        Quat rotation = Quat{1, 0, 0, 0}, std::uint32_t layer_mask = kAllLayers,
                        bool include_triggers = false) const;
  std::vector<Collider*> overlap_sphere(Vec3 center, float radius,
                                        std::uint32_t layer_mask = kAllLayers,
                                        bool include_triggers = false) const;
  // Every collider in the simulation on the masked layers, in creation order: what an overlap
  // query covering the whole world returns, without walking the broad phase.
  std::vector<Collider*> colliders_on(std::uint32_t layer_mask,
                                      bool include_triggers = false) const;
  // The same into `out`, emptied first.
  void colliders_on_into(std::vector<Collider*>& out, std::uint32_t layer_mask,
                         bool include_triggers = false) const;
  // Nearest hit along the ray; direction need not be unit length.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layer_mask = kAllLayers,
                                    bool include_triggers = false) const;

  // Counts for diagnostics and benchmarks.
  int body_count() const;
  int awake_body_count() const;
  int collider_count() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Rigidbody2D;

  // Component side.
  std::uint64_t next_serial() { return ++serial_; }
  void add_collider(Collider& c);
  void remove_collider(Collider& c);
  void collider_changed(Collider& c);
  void collider_layer_changed(Collider& c);
  void forget_collider(Collider& c);
  void add_body(Rigidbody& rb);
  void remove_body(Rigidbody& rb);
  void body_settings_changed(Rigidbody& rb);
  void add_body_2d(Rigidbody2D& rb);
  void remove_body_2d(Rigidbody2D& rb);
  physics::BulletWorld& bullet() const { return *bullet_; }

  World& world_;
  std::unique_ptr<physics::BulletWorld> bullet_;
  std::vector<Rigidbody2D*> bodies_2d_;
  std::int64_t steps_ = 0;
  std::uint64_t serial_ = 0;
};

// Adds the physics system to the world (once) and returns it. Install it before building
// scenes: components look for it when they are enabled.
PhysicsSystem& install_physics(World& world);

}  // namespace skycar
