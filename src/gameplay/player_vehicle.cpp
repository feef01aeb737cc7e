#include "gameplay/player_vehicle.hpp"

#include <string_view>

#include "platform/core/world.hpp"

namespace skycar {

GameObject* player_vehicle(World& world) {
  for (std::string_view tag : {"Player", "FlyCar"})
    for (GameObject* o : world.find_all_with_tag(tag))
      if (o->active_in_hierarchy()) return o;
  return nullptr;
}

}  // namespace skycar
