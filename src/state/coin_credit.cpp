/*
 * Credits coins with a clamped read, add and write on the GameData instance; without an instance
 * it logs an error and stores nothing.
 */
#include "state/coin_credit.hpp"

#include <string>

#include "platform/core/world.hpp"
#include "state/coin_balance.hpp"
#include "state/game_data.hpp"

namespace skycar {

void credit_coins(World& world, int coins) {
  GameData* profile = GameData::Instance(world);
  if (!profile) {
    world.log().error("No profile store to credit " + std::to_string(coins) + " coins to");
    return;
  }
  profile->SetCoins(add_coins(profile->GetCoins(), coins));
  world.log().info(std::to_string(coins) + " Coins Added");
}

}  // namespace skycar
