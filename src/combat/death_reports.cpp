/*
 * Gives access to the world's shared set of death events.
 */
#include "combat/death_reports.hpp"

#include "platform/core/world.hpp"

namespace skycar {

DeathReports& DeathReports::of(World& world) {
  return world.ensure<DeathReports>();
}

}  // namespace skycar
