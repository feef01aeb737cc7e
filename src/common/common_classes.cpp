/*
 * Adds the shared component's class to the world's registry, which needs the world already built.
 */
#include "common/common_classes.hpp"

#include "common/frame_rate_label.hpp"
#include "platform/core/world.hpp"

namespace skycar {

void register_common_classes(World& world) {
  world.classes().add(ClassInfo::of<FrameRateLabel>());
}

}  // namespace skycar
