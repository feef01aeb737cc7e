#pragma once

#include <optional>
#include <vector>

namespace skycar::content {

class AssetReader;

// The numbers of menu.json, each checked against what the menus can show and pay.
struct MenuData {
  struct CoinSlot {
    int videos = 1;  // videos to watch to fill the slot
    int coins = 0;   // what a full slot pays
  };
  std::vector<CoinSlot> coin_slots;
  std::optional<int> rewarded_coins;         // a rewarded video in the vehicle selection
  std::optional<float> please_wait_seconds;  // the level selection's wait before loading
};

// Throws AssetError naming the key of a missing, mistyped or out-of-range number.
MenuData read_menu(const AssetReader& menu);

}  // namespace skycar::content
