/*
 * Shows or hides every object whose ControlGroup carries a given name, inactive ones included, by
 * collecting references first and switching them afterwards.
 */
#include "platform/input/control_group.hpp"

#include <vector>

#include "platform/core/world.hpp"

namespace skycar::input {

void ControlGroup::reflect(Reflect<ControlGroup>& r) {
  r.field("group_name", &ControlGroup::group_name);
}

int show_control_group(World& world, std::string_view group_name, bool visible) {
  // Collected first: enabling runs hooks that may create objects.
  std::vector<Ref<GameObject>> members;
  for (auto& o : world.objects()) {
    if (o->pending_destroy()) continue;
    for (auto* g : o->get_components<ControlGroup>())
      if (g->group_name == group_name) {
        members.emplace_back(o.get());
        // An object with two matching groups is listed, and so counted, once.
        break;
      }
  }
  int switched = 0;
  for (auto& m : members) {
    // Hooks run by an earlier set_active may have destroyed this object.
    if (!m) continue;
    m->set_active(visible);
    ++switched;
  }
  return switched;
}

}  // namespace skycar::input
