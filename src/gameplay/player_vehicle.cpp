/*
 * Tries the tags in order, so "Player" wins over "FlyCar", and gives null when neither finds an
 * object.
 */
#include "gameplay/player_vehicle.hpp"

#include <string_view>

#include "platform/core/world.hpp"

namespace skycar {

GameObject* player_vehicle(World& world) {
  GameObject* found = nullptr;
  for (std::string_view tag : {"Player", "FlyCar"}) {
    world.each_with_tag(tag, [&](GameObject* o) {
      found = o;
      return false;
    });
    if (found) return found;
  }
  return nullptr;
}

}  // namespace skycar
