#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace skycar::input {

// Names a group of on-screen controls (ground car, flying car) so they can be shown and
// hidden together.
class ControlGroup : public Behaviour<ControlGroup> {
 public:
  static constexpr std::string_view kClassName = "ControlGroup";
  static void reflect(Reflect<ControlGroup>& r);

  std::string group_name;
};

// Activates or deactivates every object that carries the named group, active or not.
// Returns how many objects it switched.
int show_control_group(World& world, std::string_view group_name, bool visible);

}  // namespace skycar::input
