#include "common/common_classes.hpp"

#include "common/fpscs.hpp"
#include "platform/core/world.hpp"

namespace skycar {

void register_common_classes(World& world) {
  world.classes().add(ClassInfo::of<FPSCS>());
}

}  // namespace skycar
