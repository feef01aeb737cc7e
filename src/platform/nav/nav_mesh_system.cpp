/*
 * Keeps one navigation mesh in step with the loaded scene and moves the agents on it. A scene load
 * gathers static geometry and hashes it with the settings; the hash decides whether the current
 * mesh stays, a stored one is adopted or a new one is built. Each build or clear records the
 * world's scene load count before telling the agents, so walkable() already answers for the new
 * state when they hear of it.
 */
#include "platform/nav/nav_mesh_system.hpp"

#include <string>

#include "platform/core/world.hpp"
#include "platform/nav/detour_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/nav/nav_mesh_cache.hpp"
#include "platform/nav/static_geometry.hpp"

namespace skycar {

namespace {
constexpr std::size_t kPrefetch = 4;  // agents ahead
}  // namespace

NavMeshSystem::NavMeshSystem(World& world) : world_(world) {}

NavMeshSystem::~NavMeshSystem() {
  for (auto* agent : agents_) agent->system_ = nullptr;
}

void NavMeshSystem::scene_loaded(World&) {
  rebuild();
}

void NavMeshSystem::late_frame(World& world) {
  const float dt = world.time().delta_time();
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    // Agents are scattered over the heap: ask for the next ones while this one walks.
    if (i + kPrefetch < agents_.size()) __builtin_prefetch(agents_[i + kPrefetch]);
    // Reads through an agent pointer fetched two turns earlier: agent 6 is requested at i = 2, its
    // motion at i = 4, and it steps at i = 6.
    if (i + kPrefetch / 2 < agents_.size())
      __builtin_prefetch(agents_[i + kPrefetch / 2]->motion_.get());
    agents_[i]->step(dt);
  }
}

bool NavMeshSystem::rebuild() {
  return build(gather_static_geometry(world_));
}

bool NavMeshSystem::build(const NavGeometry& geometry) {
  const std::uint64_t key = NavMeshCache::key(geometry, settings_);
  // An unchanged key also keeps an empty result, so geometry with nothing walkable is not
  // voxelised again.
  const bool kept = mesh_key_ == key;
  const bool made = kept ? !mesh_.empty() : make_mesh(geometry, key);
  mesh_key_ = key;
  built_for_load_ = world_.scene_load_count();
  if (!made) world_.log().info("Navigation mesh is empty: no walkable static geometry");
  mesh_replaced();
  return made;
}

std::string NavMeshSystem::counts() const {
  return std::to_string(mesh_.tile_count()) + " tiles, " + std::to_string(mesh_.polygon_count()) +
         " polygons";
}

bool NavMeshSystem::adopt_stored(const std::filesystem::path& folder, std::uint64_t key,
                                 const StoreNames& names) {
  if (folder.empty()) return false;
  const NavMeshCache store(folder);
  std::string why;
  if (mesh_.adopt(store.load(key, &why), settings_)) {
    world_.log().info(std::string("Navigation mesh loaded from ") + names.from + ": " + counts());
    return true;
  }
  // A missing file is the ordinary case and stays silent; the error code keeps a failed check from
  // throwing.
  std::error_code ec;
  if (std::filesystem::exists(store.file_for(key), ec))
    world_.log().warning(std::string("Navigation mesh ") + names.refused + " refused: " + why);
  return false;
}

bool NavMeshSystem::make_mesh(const NavGeometry& geometry, std::uint64_t key) {
  if (adopt_stored(baked_folder_, key, {"the game's data", "baked with the game's data"}))
    return true;
  if (adopt_stored(cache_folder_, key, {"cache", "cache"})) return true;
  if (!mesh_.build(geometry, settings_)) return false;
  world_.log().info("Navigation mesh built: " + counts());
  std::string why;
  // A failed store only warns, since the mesh in memory is already usable.
  if (!cache_folder_.empty() && !NavMeshCache(cache_folder_).store(key, *mesh_.detour(), &why))
    world_.log().warning("Navigation mesh not cached: " + why);
  return true;
}

void NavMeshSystem::clear() {
  // Without this, building the same geometry again would count as kept and leave the mesh empty.
  mesh_key_.reset();
  mesh_.clear();
  built_for_load_ = world_.scene_load_count();
  mesh_replaced();
}

const nav::DetourMesh* NavMeshSystem::walkable() const {
  return built_for_load_ == world_.scene_load_count() ? mesh_.detour() : nullptr;
}

void NavMeshSystem::mesh_replaced() {
  for (auto* agent : agents_) agent->mesh_changed();
}

void NavMeshSystem::add_agent(NavMeshAgent& agent) {
  agent.system_ = this;
  agent.slot_ = agents_.size();
  agents_.push_back(&agent);
  agent.mesh_changed();
}

void NavMeshSystem::remove_agent(NavMeshAgent& agent) {
  if (agent.system_ != this) return;
  // The last agent fills the gap, so removal takes constant time but changes the stepping order.
  // Removing slot 1 of 5 moves slot 4 there.
  NavMeshAgent* last = agents_.back();
  agents_[agent.slot_] = last;
  last->slot_ = agent.slot_;
  agents_.pop_back();
  agent.system_ = nullptr;
}

NavMeshSystem& install_navigation(World& world) {
  return world.ensure<NavMeshSystem>(world);
}

}  // namespace skycar
