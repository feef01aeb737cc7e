/*
 * Passes a finished video's reward to the open coin store and then to the reward grants, and
 * forwards coin credits. The operations are static and reach everything through the World they are
 * given, so they need no DataHandler instance.
 */
#include "frontend/data_handler.hpp"

#include "frontend/reward_grants.hpp"
#include "frontend/watch_video_store.hpp"
#include "state/coin_credit.hpp"
#include "state/reward_store_flags.hpp"

namespace skycar {

namespace {

// The class-wide values, one set per world.
struct DataHandlerValues {
  int adType = 0;
};

// The record is created on first use, so reading adType before any write gives 0.
DataHandlerValues& values(World& world) {
  return world.ensure<DataHandlerValues>();
}

}  // namespace

void DataHandler::reflect(Reflect<DataHandler>& r) {
  r.world_method("RewardedAdWatched", &DataHandler::RewardedAdWatched)
      .world_method("CoinsAddition", &DataHandler::CoinsAddition)
      .world_property("adType", &DataHandler::get_adType, &DataHandler::set_adType);
}

void DataHandler::awake() {
  world().dont_destroy_on_load(game_object());
}

void DataHandler::RewardedAdWatched(World& world) {
  world.log().info("Reward Received");
  if (auto* store = world.find_first<WatchVideoStore>()) {
    store->WatchVideoSuccess(RewardStoreFlags::of(world).watchVideo);
  } else {
    world.log().info("No coin store open; the reward counts for no slot");
  }
  // Runs whether or not a store was found, so a screen waiting for its own reward does not depend
  // on the coin store.
  if (auto* grants = world.find_service<RewardGrants>()) grants->reward_arrived();
}

void DataHandler::CoinsAddition(World& world, int coins) {
  credit_coins(world, coins);
}

int DataHandler::get_adType(World& world) {
  return values(world).adType;
}

void DataHandler::set_adType(World& world, int value) {
  values(world).adType = value;
}

}  // namespace skycar
