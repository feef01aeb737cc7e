#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"

namespace skycar::content {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The game's data files (assets/): levels, vehicles, the city. Read once, then cached.
class Assets {
 public:
  explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  // Throws AssetError naming the file when it is missing or not valid JSON.
  const nlohmann::json& json(std::string_view relative_path) const;

 private:
  std::filesystem::path root_;
  mutable std::map<std::string, nlohmann::json, std::less<>> cache_;
};

// Small readers for the shapes our files use: [x, y, z] and [r, g, b, a].
Vec3 vec3_of(const nlohmann::json& j, Vec3 fallback = Vec3(0.f));
Vec4 colour_of(const nlohmann::json& j, Vec4 fallback = Vec4(1.f));

}  // namespace skycar::content
