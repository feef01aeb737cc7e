/*
 * Reads and writes go through one shared lookup, so both act on the same damage component.
 */
#include "gameplay/vehicle_health.hpp"

#include "combat/damage_manager.hpp"
#include "platform/core/game_object.hpp"

namespace skycar {

namespace {

DamageManager* damage_of(const GameObject& vehicle) {
  return vehicle.get_component_in_children<DamageManager>(true);
}

}  // namespace

int vehicle_hit_points(const GameObject& vehicle) {
  const DamageManager* damage = damage_of(vehicle);
  // Callers cannot tell a missing damage component from a vehicle with 0 hit points.
  return damage ? damage->HP : 0;
}

void set_vehicle_hit_points(GameObject& vehicle, int hit_points) {
  if (DamageManager* damage = damage_of(vehicle)) damage->HP = hit_points;
}

}  // namespace skycar
