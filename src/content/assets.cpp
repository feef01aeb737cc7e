#include "content/assets.hpp"

#include <fstream>

namespace skycar::content {

const nlohmann::json& Assets::json(std::string_view relative_path) const {
  if (auto it = cache_.find(relative_path); it != cache_.end()) return it->second;
  auto file = root_ / relative_path;
  std::ifstream in(file);
  if (!in) throw AssetError("cannot read game data file " + file.string());
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded())
    throw AssetError("game data file " + file.string() + " is not valid JSON");
  return cache_.emplace(std::string(relative_path), std::move(doc)).first->second;
}

Vec3 vec3_of(const nlohmann::json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Vec4 colour_of(const nlohmann::json& j, Vec4 fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
          j.size() > 3 ? j[3].get<float>() : 1.f};
}

}  // namespace skycar::content
