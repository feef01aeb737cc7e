/*
 * Maps scene names to the functions that fill a world; the world looks a builder up here before it
 * switches scenes.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skycar {

class World;

// Scene builders by name, registered by the content layer.
class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;

  // Adding a name again replaces its builder.
  void add(std::string name, Builder builder) { scenes_[std::move(name)] = std::move(builder); }
  const Builder* find(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [n, b] : scenes_) out.push_back(n);
    return out;
  }

 private:
  // The transparent comparison lets find() take a string_view without building a string.
  std::map<std::string, Builder, std::less<>> scenes_;
};

}  // namespace skycar
