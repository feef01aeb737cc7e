#pragma once

// Private to the navigation module: one agent's corridor over the mesh and its steering.
#include <DetourPathCorridor.h>

#include <optional>

#include "platform/nav/detour_mesh.hpp"

namespace skycar::nav {

struct Steering {
  float speed = 0.f;
  float acceleration = 0.f;
  float stopping_distance = 0.f;
};

// Keeps the agent's position on the mesh and follows the straightened path through its
// corridor of polygons, braking so that it comes to rest at the stopping distance.
class AgentMotion {
 public:
  AgentMotion();

  // Puts the agent on the mesh point nearest `p` (searched within `snap_extents`) and drops any
  // path. False, and off the mesh, when nothing is that near.
  bool place(const DetourMesh& mesh, Vec3 p, Vec3 snap_extents);
  // As place, but keeps heading for the destination it had.
  bool relocate(const DetourMesh& mesh, Vec3 p, Vec3 snap_extents);
  void leave();  // off the mesh: no path, no velocity
  bool on_mesh() const { return on_mesh_; }
  Vec3 position() const { return vec(corridor_.getPos()); }
  Vec3 velocity() const { return velocity_; }

  bool set_destination(const DetourMesh& mesh, Vec3 target);
  void reset_path();
  void halt() { velocity_ = Vec3(0.f); }
  bool has_path() const { return has_path_; }
  Vec3 destination() const { return has_path_ ? vec(corridor_.getTarget()) : position(); }
  float remaining_distance(const DetourMesh& mesh) const;

  void step(const DetourMesh& mesh, const Steering& s, float dt);

 private:
  static constexpr int kCorners = 4;

  dtPolyRef reachable_near(const DetourMesh& mesh, Vec3 target, dtPolyRef ref, Vec3* point) const;
  bool plan(const DetourMesh& mesh);
  int corners(const DetourMesh& mesh);
  void keep_corners_if_straight(Vec3 from, Vec3 corner, Vec3 wanted);
  void arrive(const DetourMesh& mesh);
  Vec3 steer(const Steering& s, Vec3 direction, float to_stop, bool end_ahead, float dt) const;

  dtPathCorridor corridor_;
  Vec3 requested_{0.f};           // the destination as asked for
  std::optional<Vec3> off_mesh_;  // the last destination found nowhere near the mesh
  Vec3 target_point_{0.f};        // its nearest point on the mesh
  dtPolyRef target_ref_ = 0;
  Vec3 velocity_{0.f};
  Vec3 last_corner_{0.f};
  // The corners ahead as last found; kept while the agent walks straight at the first.
  float corners_[kCorners * 3] = {};
  unsigned char corner_flags_[kCorners] = {};
  dtPolyRef corner_polys_[kCorners] = {};
  int corner_count_ = 0;
  bool corners_valid_ = false;
  bool on_mesh_ = false;
  bool has_path_ = false;
  bool partial_ = false;  // the corridor stops short of the destination's polygon
  bool replanned_ = false;
  bool arrived_ = false;
};

}  // namespace skycar::nav
