#include "platform/nav/agent_motion.hpp"

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_mesh.hpp"

namespace skycar::nav {
namespace {

constexpr int kMaxPath = 256;
constexpr float kSameDestination = 1e-3f;  // closer repeats of a destination keep the path
constexpr float kArrivalSlack = 1e-3f;
constexpr float kMinApproachSpeed = 0.25f;  // braking never crawls slower than this
constexpr float kOptimizeRange = 15.f;      // how far ahead shortcuts are looked for
// Half-sizes of the boxes searched, growing, around an unreachable destination.
constexpr float kIslandSearchStart = 4.f;
constexpr float kIslandSearchLimit = 64.f;
// Steps this close to straight keep the corners found; corners this near are found afresh.
constexpr float kStraightSlack = 1e-4f;
constexpr float kCornerReach = 0.05f;

float path_length(Vec3 from, const float* corners, int count) {
  float total = 0.f;
  for (int i = 0; i < count; ++i) {
    Vec3 c = vec(&corners[i * 3]);
    total += glm::distance(from, c);
    from = c;
  }
  return total;
}

}  // namespace

AgentMotion::AgentMotion() {
  corridor_.init(kMaxPath);
  corridor_.reset(0, ptr(velocity_));
}

bool AgentMotion::place(const DetourMesh& mesh, Vec3 p, Vec3 snap_extents) {
  leave();
  off_mesh_.reset();  // the mesh may be new
  Vec3 point;
  dtPolyRef ref = mesh.nearest(p, snap_extents, &point);
  if (!ref) return false;
  corridor_.reset(ref, ptr(point));
  on_mesh_ = true;
  return true;
}

bool AgentMotion::relocate(const DetourMesh& mesh, Vec3 p, Vec3 snap_extents) {
  const bool had_path = has_path_;
  const Vec3 requested = requested_;
  if (!place(mesh, p, snap_extents)) return false;
  if (had_path) set_destination(mesh, requested);
  return true;
}

void AgentMotion::leave() {
  reset_path();
  on_mesh_ = false;
}

void AgentMotion::reset_path() {
  corners_valid_ = false;
  if (on_mesh_) corridor_.reset(corridor_.getFirstPoly(), corridor_.getPos());
  has_path_ = partial_ = arrived_ = false;
  target_ref_ = 0;
  velocity_ = Vec3(0.f);
}

bool AgentMotion::set_destination(const DetourMesh& mesh, Vec3 target) {
  if (!on_mesh_) return false;
  if (has_path_ && glm::distance(target, requested_) < kSameDestination) return true;
  // Patrols ask for their waypoint every frame; one off the mesh is looked up only once.
  if (off_mesh_ && glm::distance(target, *off_mesh_) < kSameDestination) return false;
  Vec3 point;
  dtPolyRef ref = mesh.nearest(target, NavMesh::kDefaultSearchExtents, &point);
  if (!ref) {
    off_mesh_ = target;
    return false;
  }
  off_mesh_.reset();
  ref = reachable_near(mesh, target, ref, &point);
  requested_ = target;
  target_point_ = point;
  target_ref_ = ref;
  replanned_ = false;
  return plan(mesh);
}

// A destination on another island of the mesh can't be reached, and the search for it would
// visit every polygon of the agent's own island before giving up. The polygon of its own
// island nearest to the destination is where that search would end; it is found from around
// the destination instead.
dtPolyRef AgentMotion::reachable_near(const DetourMesh& mesh, Vec3 target, dtPolyRef ref,
                                      Vec3* point) const {
  const int home = mesh.island(corridor_.getFirstPoly());
  if (home < 0 || mesh.island(ref) == home) return ref;
  for (float reach = kIslandSearchStart; reach <= kIslandSearchLimit; reach *= 2.f) {
    Vec3 near;
    if (dtPolyRef r = mesh.nearest_on_island(target, Vec3(reach), home, &near)) {
      *point = near;
      return r;
    }
  }
  return ref;  // far from anything reachable: the search finds what it can
}

// A corridor from where the agent stands to the destination, or as near as it can get.
bool AgentMotion::plan(const DetourMesh& mesh) {
  dtPolyRef path[kMaxPath];
  int count = 0;
  const Vec3 start = position();
  mesh.query->findPath(corridor_.getFirstPoly(), target_ref_, ptr(start), ptr(target_point_),
                       &mesh.filter, path, &count, kMaxPath);
  if (count == 0) {
    has_path_ = false;
    return false;
  }
  Vec3 end = target_point_;
  partial_ = path[count - 1] != target_ref_;
  if (partial_)
    mesh.query->closestPointOnPoly(path[count - 1], ptr(target_point_), ptr(end), nullptr);
  corridor_.setCorridor(ptr(end), path, count);
  corners_valid_ = false;
  has_path_ = true;
  arrived_ = false;
  last_corner_ = Vec3(std::nanf(""));
  return true;
}

int AgentMotion::corners(const DetourMesh& mesh) {
  if (!corners_valid_) {
    corner_count_ = corridor_.findCorners(corners_, corner_flags_, corner_polys_, kCorners,
                                          mesh.query, &mesh.filter);
    corners_valid_ = true;
  }
  return corner_count_;
}

// The rest of a shortest path is the shortest path from any point along it, so the corners
// still hold after a step straight at the first one that neither slid along an edge nor came
// up to that corner. Any other step finds them afresh.
void AgentMotion::keep_corners_if_straight(Vec3 from, Vec3 corner, Vec3 wanted) {
  const Vec3 now = position();
  const glm::vec2 moved{now.x - from.x, now.z - from.z};
  const glm::vec2 ahead{corner.x - from.x, corner.z - from.z};
  const glm::vec2 slid{now.x - wanted.x, now.z - wanted.z};
  const float moved_len = glm::length(moved), ahead_len = glm::length(ahead);
  const float off_line = std::abs(moved.x * ahead.y - moved.y * ahead.x);
  corners_valid_ = corners_valid_ && glm::length(slid) < kStraightSlack &&
                   off_line <= kStraightSlack * moved_len * ahead_len &&
                   glm::dot(moved, ahead) >= 0.f && ahead_len - moved_len > kCornerReach;
}

// At the end of the corridor. A corridor cut short by its length limit gets one more plan
// from here; one that ended short because the destination is unreachable stays finished.
void AgentMotion::arrive(const DetourMesh& mesh) {
  velocity_ = Vec3(0.f);
  if (partial_ && !replanned_) {
    replanned_ = true;
    const dtPolyRef last = corridor_.getLastPoly();
    if (plan(mesh) && corridor_.getLastPoly() != last) return;
  }
  arrived_ = true;
}

float AgentMotion::remaining_distance(const DetourMesh& mesh) const {
  if (!has_path_) return 0.f;
  float corners[kMaxPath * 3];
  int count = 0;
  mesh.query->findStraightPath(corridor_.getPos(), corridor_.getTarget(), corridor_.getPath(),
                               corridor_.getPathCount(), corners, nullptr, nullptr, &count,
                               kMaxPath);
  return path_length(position(), corners, count);
}

Vec3 AgentMotion::steer(const Steering& s, Vec3 direction, float to_stop, bool end_ahead,
                        float dt) const {
  float wanted = s.speed;
  if (end_ahead) {
    const float braking = std::sqrt(2.f * std::max(s.acceleration, 0.f) * to_stop);
    wanted = std::min(wanted, std::max(braking, kMinApproachSpeed));
  }
  Vec3 flat{velocity_.x, 0.f, velocity_.z};
  return move_towards(flat, direction * wanted, std::max(s.acceleration, 0.f) * dt);
}

void AgentMotion::step(const DetourMesh& mesh, const Steering& s, float dt) {
  if (!on_mesh_ || dt <= 0.f) return;
  if (!has_path_ || arrived_) {
    velocity_ = Vec3(0.f);
    return;
  }
  const int n = corners(mesh);
  const float* corners = corners_;
  const unsigned char* flags = corner_flags_;
  const Vec3 pos = position();
  float to_end = path_length(pos, corners, n);
  bool end_ahead = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END);
  if (!end_ahead && to_end <= s.stopping_distance) {
    to_end = remaining_distance(mesh);
    end_ahead = true;
  }
  const float to_stop = to_end - s.stopping_distance;
  if (n == 0 || (end_ahead && to_stop <= kArrivalSlack)) {
    arrive(mesh);
    return;
  }

  const Vec3 next = vec(corners);
  if (!(glm::distance(next, last_corner_) < 0.01f)) {  // a new corner: look for a shortcut
    last_corner_ = next;
    corridor_.optimizePathVisibility(&corners[std::min(1, n - 1) * 3], kOptimizeRange, mesh.query,
                                     &mesh.filter);
    corners_valid_ = false;
  }
  Vec3 direction{next.x - pos.x, 0.f, next.z - pos.z};
  const float len = glm::length(direction);
  direction = len > 1e-5f ? direction / len : Vec3(0.f);

  Vec3 delta = steer(s, direction, to_stop, end_ahead, dt) * dt;
  const bool lands = end_ahead && n == 1 && glm::length(delta) >= to_stop;
  if (lands) delta = direction * to_stop;  // come to rest exactly at the stopping point
  const Vec3 wanted = pos + delta;
  corridor_.movePosition(ptr(wanted), mesh.query, &mesh.filter);
  keep_corners_if_straight(pos, next, wanted);
  velocity_ = (position() - pos) / dt;
  if (lands) arrive(mesh);
}

}  // namespace skycar::nav
