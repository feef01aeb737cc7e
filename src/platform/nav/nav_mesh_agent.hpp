#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace skycar {

class NavMeshSystem;

namespace nav {
class AgentMotion;
struct DetourMesh;
}  // namespace nav

// Moves its object over the scene's navigation mesh toward a destination. The object is
// placed on the mesh when the agent is enabled (and whenever the mesh is rebuilt or the object
// is moved from outside); from then on the navigation system moves it once a frame, turning it
// to face where it goes. Paths are found at once: path_pending() is always false.
//
// An agent whose object is not on the mesh (nothing walkable within its radius horizontally and
// its height vertically, or no mesh at all) reports is_on_nav_mesh() false and ignores
// destinations. A successful set_destination() clears is_stopped, so an agent that was stopped
// moves again once it is sent somewhere.
class NavMeshAgent : public Behaviour<NavMeshAgent> {
 public:
  static constexpr std::string_view kClassName = "NavMeshAgent";
  static void reflect(Reflect<NavMeshAgent>& r);

  NavMeshAgent();
  ~NavMeshAgent() override;

  // Plans a path to the mesh point nearest `target`; an unreachable one gives a path that ends
  // as close to it as the search got. Repeating the current destination keeps the path. False
  // when off the mesh or nothing walkable is near the target.
  bool set_destination(Vec3 target);
  // End of the current path; the agent's own position without one.
  Vec3 destination() const;
  void reset_path();
  bool has_path() const;
  bool path_pending() const { return false; }
  // Along the path from the agent to its end; 0 without a path.
  float remaining_distance() const;
  bool is_on_nav_mesh() const;
  // Moves the object to the mesh point nearest `position` and drops the path. False (the
  // object is still moved, and is then off the mesh) when no mesh is near.
  bool warp(Vec3 position);
  Vec3 velocity() const;

  float speed() const { return speed_; }  // metres per second
  void set_speed(float v) { speed_ = v; }
  float acceleration() const { return acceleration_; }  // metres per second squared
  void set_acceleration(float v) { acceleration_ = v; }
  float angular_speed() const { return angular_speed_; }  // degrees per second
  void set_angular_speed(float v) { angular_speed_ = v; }
  float stopping_distance() const { return stopping_distance_; }  // comes to rest this far short
  void set_stopping_distance(float v) { stopping_distance_ = v; }
  bool is_stopped() const { return stopped_; }  // holds the agent where it is, path kept
  void set_is_stopped(bool stopped);
  float base_offset() const { return base_offset_; }  // height of the object above the mesh
  void set_base_offset(float v) { base_offset_ = v; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class NavMeshSystem;

  // Navigation system side: one frame of movement, and a new mesh to stand on.
  void step(float dt);
  void mesh_changed();

  void join();
  void leave();
  void write_transform(bool turn, float dt);
  bool moved_from_outside() const;
  void follow_outside_move();
  Vec3 mesh_point_of_object() const;
  Vec3 snap_extents() const;
  const nav::DetourMesh* detour() const;

  std::unique_ptr<nav::AgentMotion> motion_;
  NavMeshSystem* system_ = nullptr;  // set while registered
  std::size_t slot_ = 0;             // index in the system's list while registered
  Vec3 written_position_{0.f};
  float speed_ = 3.5f;
  float acceleration_ = 8.f;
  float angular_speed_ = 120.f;
  float stopping_distance_ = 0.f;
  float base_offset_ = 0.f;
  bool stopped_ = false;
};

}  // namespace skycar
