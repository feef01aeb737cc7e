#pragma once

namespace skycar {

class GameObject;
class World;

// The player's vehicle in play: the first active object tagged "Player" (the car) or "FlyCar".
GameObject* player_vehicle(World& world);

}  // namespace skycar
