/*
 * Loads JSON data files on first use and keeps them parsed, with lenient readers for vectors and
 * colours.
 */
#include "content/assets.hpp"

#include <fstream>
#include <sstream>

#include "platform/services/json_depth.hpp"

namespace skycar::content {

const nlohmann::json& Assets::json(std::string_view relative_path) const {
  // The cached reference stays valid as later files are added, because std::map does not move its
  // elements. A failed load throws before anything is stored, so the next call tries again.
  if (auto it = cache_.find(relative_path); it != cache_.end()) return it->second;
  auto file = root_ / relative_path;
  std::ifstream in(file);
  if (!in) throw AssetError("cannot read game data file " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  auto doc = parse_json_within_depth(text.str(), problem);
  if (!doc) throw AssetError("game data file " + file.string() + " is not valid JSON: " + problem);
  return cache_.emplace(std::string(relative_path), std::move(*doc)).first->second;
}

// Gives the fallback for a wrong shape, where AssetReader::vec3_or() throws.
Vec3 vec3_of(const nlohmann::json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Entries past the fourth are ignored but must still be numbers.
Vec4 colour_of(const nlohmann::json& j, Vec4 fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
          j.size() > 3 ? j[3].get<float>() : 1.f};
}

}  // namespace skycar::content
