#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh_settings.hpp"

namespace skycar {

namespace nav {
struct DetourMesh;
}

// Navigation meshes kept on disk between runs. A mesh depends only on the geometry and the
// settings it was cut from, so a file is named after a hash of both; a file that is missing,
// written by another build or damaged is refused and the caller builds the mesh afresh.
class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // $XDG_CACHE_HOME/skycar/navmesh, else ~/.cache/skycar/navmesh; empty when neither exists.
  static std::filesystem::path default_folder();
  static std::uint64_t key(const NavGeometry& geometry, const NavMeshSettings& settings);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file_for(std::uint64_t key) const;

  // The mesh stored under `key`; null, with the reason in `why`, when there is none to trust.
  std::unique_ptr<nav::DetourMesh> load(std::uint64_t key, std::string* why = nullptr) const;
  // Writes the mesh under `key`, replacing any older file at once; false if it cannot.
  bool store(std::uint64_t key, const nav::DetourMesh& mesh, std::string* why = nullptr) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace skycar
