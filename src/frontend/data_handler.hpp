#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// The shared reward routine that every finished rewarded video reaches, whichever screen or
// network showed it, and the coin credit of a won level. Its operations are class-wide; the
// component itself only keeps its object across scene changes.
class DataHandler : public Behaviour<DataHandler> {
 public:
  static constexpr std::string_view kClassName = "DataHandler";
  static void reflect(Reflect<DataHandler>& r);

  void awake() override;

  // Credits the video to the coin-store slot chosen last (RewardStoreFlags.watchVideo), then
  // lets a screen waiting for this video's reward grant its own (RewardGrants). Without a live
  // coin store the slot is left alone.
  static void RewardedAdWatched(World& world);
  // Adds coins to the stored balance: the game's one coin credit.
  static void CoinsAddition(World& world, int coins);

  // The reward kind a few requesters record (1 game type, 2 level); nothing reads it.
  static int get_adType(World& world);
  static void set_adType(World& world, int value);
};

}  // namespace skycar
