#pragma once

#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

class SettingsStore;

// Uncached accessors of the player's profile keys. Every getter reads the store and every
// setter writes it at once without a flush, so reads always see the latest value (the coin
// balance is shared with GameStateHandler). Stateless: all instances behave the same.
class GameData : public Behaviour<GameData>, public SingleInstance<GameData> {
 public:
  static constexpr std::string_view kClassName = "GameData";
  static void reflect(Reflect<GameData>& r);

  // The first one stays the instance; later ones are neither registered nor removed.
  void awake() override { claim_if_empty(*this); }
  void start() override;

  int GetCoins() const;
  void SetCoins(int coins);
  int GetWatchedVideo(int i) const;
  void SetWatchedVideo(int videoNo, int value);

  int GetDefaultGun() const;
  void SetDefultGun(int gun);
  int GetPlayer() const;
  void SetPlayer(int playerIndex);
  int GetCurrentGunIndex() const;
  void SetCurrentGunIndex(int gunIdex);
  int GetGuns() const;
  void SetGuns(int GunIndex);
  int GetPurchasedPlayer() const;
  void SetPurchasedPlayer(int itemId);
  std::vector<int> GetPurchaseItemList() const;
  void SetPurchasedItemList(const std::vector<int>& items);
  int getAmmo() const;
  void SetAmmo(int ammo);
  int GetFirestTimeRun() const;
  void SetFirstTimeRun(int value);
  int GetTutorial() const;
  void SetToutial(int num);
  int GetGraphicLevel() const;
  void SetGraphicLevel(int num);
  float GetVolum() const;
  void SetVolum(float num);
  float GetSenstivty() const;
  void SetSenstivty(float value);
  int GetSelectedGun() const;
  void SetSelectedGun(int num);

  void DeleteData();

 private:
  SettingsStore& store() const;
};

}  // namespace skycar
