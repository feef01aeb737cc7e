/*
 * Ties a scene object to an AgentMotion, which holds the position on the mesh, the path and the
 * velocity. Each step first picks up moves made by others, then advances the motion and copies the
 * result to the transform. written_position_ holds the position last accounted for, and a
 * transform found elsewhere is read as an outside move. Without a system or a walkable mesh
 * detour() is null, and steps and destinations are ignored.
 */
#include "platform/nav/nav_mesh_agent.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/nav/agent_motion.hpp"
#include "platform/nav/nav_mesh_system.hpp"

namespace skycar {
namespace {

constexpr float kTurnMinSpeed = 0.05f;    // slower than this the agent keeps its facing
constexpr float kOutsideMoveEps = 1e-4f;  // a transform moved by more was moved by someone else

}  // namespace

void NavMeshAgent::reflect(Reflect<NavMeshAgent>& r) {
  r.property("speed", &NavMeshAgent::speed, &NavMeshAgent::set_speed)
      .property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::set_acceleration)
      .property("angular_speed", &NavMeshAgent::angular_speed, &NavMeshAgent::set_angular_speed)
      .property("stopping_distance", &NavMeshAgent::stopping_distance,
                &NavMeshAgent::set_stopping_distance)
      .property("is_stopped", &NavMeshAgent::is_stopped, &NavMeshAgent::set_is_stopped)
      .property("base_offset", &NavMeshAgent::base_offset, &NavMeshAgent::set_base_offset)
      .property("remaining_distance", &NavMeshAgent::remaining_distance)
      .property("has_path", &NavMeshAgent::has_path)
      .property("path_pending", &NavMeshAgent::path_pending)
      .property("is_on_nav_mesh", &NavMeshAgent::is_on_nav_mesh)
      .method("reset_path", &NavMeshAgent::reset_path);
}

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<nav::AgentMotion>()) {}

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->remove_agent(*this);
}

void NavMeshAgent::on_enable() {
  join();
}
void NavMeshAgent::on_disable() {
  leave();
}
void NavMeshAgent::on_destroy() {
  leave();
}

void NavMeshAgent::join() {
  // An agent that is already registered must not be added twice.
  if (system_) return;
  if (auto* system = world().find_service<NavMeshSystem>()) system->add_agent(*this);
}

void NavMeshAgent::leave() {
  // Both on_disable and on_destroy come here, so the agent may no longer be registered.
  if (system_) system_->remove_agent(*this);
  motion_->leave();
}

const nav::DetourMesh* NavMeshAgent::detour() const {
  return system_ ? system_->walkable() : nullptr;
}

Vec3 NavMeshAgent::mesh_point_of_object() const {
  // Undoes the offset added in write_transform: with an offset of 1, an object at height 3 stands
  // on the mesh at height 2.
  return transform().position() - Vec3(0.f, base_offset_, 0.f);
}

// The object counts as on the mesh within the agent's radius around it and its height above or
// below it.
Vec3 NavMeshAgent::snap_extents() const {
  // system_ is used unchecked, so callers first need a non-null detour(). A radius of 0.4 gives
  // 0.8 for `across`, while 0.2 gives the minimum of 0.5.
  const NavMeshSettings& s = system_->mesh().settings();
  const float across = std::max(s.agent_radius * 2.f, 0.5f);
  return {across, s.agent_height, across};
}

void NavMeshAgent::mesh_changed() {
  const nav::DetourMesh* mesh = detour();
  if (!mesh || !motion_->relocate(*mesh, mesh_point_of_object(), snap_extents())) {
    motion_->leave();
    // Without this the next step would take the same position for a new outside move and search
    // again.
    written_position_ = transform().position();
    return;
  }
  write_transform(false, 0.f);
}

bool NavMeshAgent::moved_from_outside() const {
  return glm::distance(transform().position(), written_position_) > kOutsideMoveEps;
}

void NavMeshAgent::follow_outside_move() {
  if (moved_from_outside()) mesh_changed();
}

void NavMeshAgent::write_transform(bool turn, float dt) {
  Transform& t = transform();
  const Vec3 p = motion_->position() + Vec3(0.f, base_offset_, 0.f);
  Quat r = t.rotation();
  Vec3 heading = motion_->velocity();
  // Dropping the vertical part keeps the agent upright on slopes.
  heading.y = 0.f;
  if (turn && glm::length(heading) > kTurnMinSpeed)
    r = rotate_towards(r, look_rotation(heading), angular_speed_ * dt);
  if (p != t.position() || r != t.rotation()) t.set_position_and_rotation(p, r);
  // Read back instead of copied from `p`, so a rounding difference in the transform cannot pass
  // for an outside move.
  written_position_ = t.position();
}

void NavMeshAgent::step(float dt) {
  const nav::DetourMesh* mesh = detour();
  if (!mesh) return;
  // Comes before the on_mesh test, since an outside move can put the agent back on the mesh or
  // take it off.
  follow_outside_move();
  if (!motion_->on_mesh()) return;
  if (stopped_) {
    motion_->halt();
    return;
  }
  motion_->step(*mesh, {speed_, acceleration_, stopping_distance_}, dt);
  write_transform(true, dt);
}

bool NavMeshAgent::set_destination(Vec3 target) {
  const nav::DetourMesh* mesh = detour();
  if (!mesh) return false;
  // Brings the motion to where the object now stands, so the path is planned from there.
  follow_outside_move();
  if (!motion_->set_destination(*mesh, target)) return false;
  stopped_ = false;
  return true;
}

Vec3 NavMeshAgent::destination() const {
  return motion_->on_mesh() ? motion_->destination() : transform().position();
}

void NavMeshAgent::reset_path() {
  motion_->reset_path();
}

bool NavMeshAgent::has_path() const {
  return motion_->has_path();
}

float NavMeshAgent::remaining_distance() const {
  const nav::DetourMesh* mesh = detour();
  return mesh ? motion_->remaining_distance(*mesh) : 0.f;
}

bool NavMeshAgent::is_on_nav_mesh() const {
  return detour() && motion_->on_mesh();
}

bool NavMeshAgent::warp(Vec3 position) {
  transform().set_position(position);
  // Marks the jump as the agent's own, so a failed placement is not retried by the next step.
  written_position_ = transform().position();
  const nav::DetourMesh* mesh = detour();
  if (!mesh || !motion_->place(*mesh, mesh_point_of_object(), snap_extents())) {
    motion_->leave();
    return false;
  }
  write_transform(false, 0.f);
  return true;
}

Vec3 NavMeshAgent::velocity() const {
  return motion_->velocity();
}

void NavMeshAgent::set_is_stopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) motion_->halt();
}

}  // namespace skycar
