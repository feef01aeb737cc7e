#pragma once

namespace skycar {

class World;

// Adds coins to the stored balance through the profile store (read "coins", add, write) and
// logs the amount followed by " Coins Added".
void credit_coins(World& world, int coins);

}  // namespace skycar
