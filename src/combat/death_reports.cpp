#include "combat/death_reports.hpp"

#include <memory>

#include "platform/core/world.hpp"

namespace skycar {

DeathReports& DeathReports::of(World& world) {
  if (auto* reports = world.find_service<DeathReports>()) return *reports;
  return world.own(std::make_shared<DeathReports>());
}

}  // namespace skycar
