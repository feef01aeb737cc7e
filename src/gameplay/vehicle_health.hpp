#pragma once

namespace skycar {

class GameObject;

// Hit points of a player vehicle, kept by the damage component on the vehicle or below it.
// A vehicle without one reads 0 and ignores writes.
int vehicle_hit_points(const GameObject& vehicle);
void set_vehicle_hit_points(GameObject& vehicle, int hit_points);

}  // namespace skycar
