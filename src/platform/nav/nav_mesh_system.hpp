#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/system.hpp"
#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_settings.hpp"

namespace skycar {

class NavMeshAgent;
class World;

// The navigation mesh of the loaded scene and the agents walking on it. The mesh is made from
// the scene's static geometry when a scene loads: kept when the geometry is the same as the
// last scene's, else read from the meshes baked with the game's data, else from the cache folder
// (when one is set), else built and stored there.
// Agents move once a frame, after late_update, by the scaled frame time.
class NavMeshSystem : public System {
 public:
  explicit NavMeshSystem(World& world);
  ~NavMeshSystem() override;
  NavMeshSystem(const NavMeshSystem&) = delete;
  NavMeshSystem& operator=(const NavMeshSystem&) = delete;

  void scene_loaded(World& world) override;
  void late_frame(World& world) override;

  // Builds the mesh from the static colliders of the active objects (solid ones without a
  // dynamic Rigidbody). False when nothing walkable was found: the mesh is then empty.
  bool rebuild();
  // Makes the mesh from the given geometry instead.
  bool build(const NavGeometry& geometry);
  void clear();

  // Where meshes are kept between runs; empty (the default) keeps none.
  void set_cache_folder(std::filesystem::path folder) { cache_folder_ = std::move(folder); }
  const std::filesystem::path& cache_folder() const { return cache_folder_; }
  // Meshes made when the game was built, in the cache's format; read only, never written.
  void set_baked_folder(std::filesystem::path folder) { baked_folder_ = std::move(folder); }

  const NavMesh& mesh() const { return mesh_; }
  // Used by the next build.
  const NavMeshSettings& settings() const { return settings_; }
  void set_settings(const NavMeshSettings& settings) { settings_ = settings; }

  std::size_t agent_count() const { return agents_.size(); }

 private:
  friend class NavMeshAgent;

  void add_agent(NavMeshAgent& agent);
  void remove_agent(NavMeshAgent& agent);
  void mesh_replaced();
  std::string counts() const;
  bool make_mesh(const NavGeometry& geometry, std::uint64_t key);
  // Adopts the mesh stored under `key` in `folder`; a file there that is refused is reported.
  struct StoreNames {
    const char* from;     // "loaded from ..."
    const char* refused;  // "Navigation mesh ... refused"
  };
  bool adopt_stored(const std::filesystem::path& folder, std::uint64_t key,
                    const StoreNames& names);
  // The mesh agents stand on; none while a newly requested scene waits for its own, so that
  // its agents are not snapped onto the mesh of the scene being left.
  const nav::DetourMesh* walkable() const;

  World& world_;
  NavMesh mesh_;
  NavMeshSettings settings_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, each knowing its index
  std::int64_t built_for_load_ = 0;    // the world's scene load count when the mesh was made
  std::filesystem::path cache_folder_;
  std::filesystem::path baked_folder_;
  std::optional<std::uint64_t> mesh_key_;  // of the geometry and settings the mesh was made from
};

// Adds the navigation system to the world (once) and returns it.
NavMeshSystem& install_navigation(World& world);

}  // namespace skycar
