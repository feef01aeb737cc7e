/*
 * Gives a world one shared set of pause and video values, created and owned by that world on first
 * request, and publishes them to reflection as properties of the world.
 */
#include "state/global_constant.hpp"

#include <memory>

#include "platform/core/world.hpp"

namespace skycar {

GlobalConstant& GlobalConstant::of(World& world) {
  if (auto* values = world.find_service<GlobalConstant>()) return *values;
  // Reached when the lookup above finds nothing, so the class is registered together with its
  // first instance.
  world.classes().add(ClassInfo::of<GlobalConstant>());
  return world.own(std::make_shared<GlobalConstant>());
}

void GlobalConstant::reflect(Reflect<GlobalConstant>& r) {
  r.world_property("isPause", &GlobalConstant::get_isPause, &GlobalConstant::set_isPause)
      .world_property("watchVideo", &GlobalConstant::get_watchVideo,
                      &GlobalConstant::set_watchVideo);
}

}  // namespace skycar
