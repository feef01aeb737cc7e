/*
 * Maps the player's profile onto settings keys, one per value, or one per slot for watched videos.
 * Each getter names the default that a missing key gives, so a fresh profile needs no set-up step.
 * Values are neither checked nor clamped here, and no method flushes the store.
 */
#include "state/game_data.hpp"

#include <string>

#include "platform/services/int_array_setting.hpp"
#include "platform/services/settings_store.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

namespace {

// The slot number is appended to the prefix, so slots 1 and 12 get separate keys ending in "1" and
// "12". The number is not range-checked.
std::string watched_video_key(int slot) {
  return std::string(settings_key::kWatchedVideoPrefix) + std::to_string(slot);
}

}  // namespace

// Keeps the object across scene changes. This runs for later instances too, because awake does not
// remove them.
void GameData::start() {
  world().dont_destroy_on_load(game_object());
}

// Looked up afresh at each call, so no pointer to the service is kept.
SettingsStore& GameData::store() const {
  return world().service<SettingsStore>();
}

int GameData::GetCoins() const {
  return store().get_int(settings_key::kCoins, 0);
}
// Replaces the whole balance; to add coins, read, add and write back. GameStateHandler rereads
// this key before it saves its other fields, so a balance written here survives those saves.
void GameData::SetCoins(int coins) {
  store().set_int(settings_key::kCoins, coins);
}

// A slot that was never written reads as 0.
int GameData::GetWatchedVideo(int i) const {
  return store().get_int(watched_video_key(i), 0);
}
void GameData::SetWatchedVideo(int videoNo, int value) {
  store().set_int(watched_video_key(videoNo), value);
}

// The default, current, owned and selected gun values have separate keys, which read 0, 1, -1 and
// 0 when missing. Writing one leaves the others alone.
int GameData::GetDefaultGun() const {
  return store().get_int(settings_key::kGunDefault, 0);
}
void GameData::SetDefultGun(int gun) {
  store().set_int(settings_key::kGunDefault, gun);
}
int GameData::GetPlayer() const {
  return store().get_int(settings_key::kPlayer, 0);
}
void GameData::SetPlayer(int playerIndex) {
  store().set_int(settings_key::kPlayer, playerIndex);
}
int GameData::GetCurrentGunIndex() const {
  return store().get_int(settings_key::kCurrentGun, 1);
}
void GameData::SetCurrentGunIndex(int gunIdex) {
  store().set_int(settings_key::kCurrentGun, gunIdex);
}
// The default of -1 keeps a key never written apart from a stored index 0.
int GameData::GetGuns() const {
  return store().get_int(settings_key::kGuns, -1);
}
void GameData::SetGuns(int GunIndex) {
  store().set_int(settings_key::kGuns, GunIndex);
}
// This single number lives under kPurchaseItem, while the list below uses kPurchasedItem. The two
// keys differ by two letters and are not kept in step.
int GameData::GetPurchasedPlayer() const {
  return store().get_int(settings_key::kPurchaseItem, 0);
}
void GameData::SetPurchasedPlayer(int itemId) {
  store().set_int(settings_key::kPurchaseItem, itemId);
}

// A missing list reads as {0}, one entry with the value 0, rather than as an empty list.
std::vector<int> GameData::GetPurchaseItemList() const {
  return get_int_array(store(), settings_key::kPurchasedItem, {0});
}
// Writes the list as a whole, so adding an item means reading the list, appending to it and
// passing all of it back.
void GameData::SetPurchasedItemList(const std::vector<int>& items) {
  set_int_array(store(), settings_key::kPurchasedItem, items);
}

int GameData::getAmmo() const {
  return store().get_int(settings_key::kAmmo, 0);
}
void GameData::SetAmmo(int ammo) {
  store().set_int(settings_key::kAmmo, ammo);
}
// A fresh profile and a stored 0 look the same to the caller.
int GameData::GetFirestTimeRun() const {
  return store().get_int(settings_key::kFirstTimeRun, 0);
}
void GameData::SetFirstTimeRun(int value) {
  store().set_int(settings_key::kFirstTimeRun, value);
}
int GameData::GetTutorial() const {
  return store().get_int(settings_key::kTutorial, 0);
}
void GameData::SetToutial(int num) {
  store().set_int(settings_key::kTutorial, num);
}
int GameData::GetGraphicLevel() const {
  return store().get_int(settings_key::kGraphicSetting, 0);
}
void GameData::SetGraphicLevel(int num) {
  store().set_int(settings_key::kGraphicSetting, num);
}
// A missing key gives full volume, 1, rather than silence.
float GameData::GetVolum() const {
  return store().get_float(settings_key::kSoundVolume, 1.f);
}
void GameData::SetVolum(float num) {
  store().set_float(settings_key::kSoundVolume, num);
}
// Falls back to 3, not 0, when no sensitivity was stored.
float GameData::GetSenstivty() const {
  return store().get_float(settings_key::kSensitivity, 3.f);
}
void GameData::SetSenstivty(float value) {
  store().set_float(settings_key::kSensitivity, value);
}
int GameData::GetSelectedGun() const {
  return store().get_int(settings_key::kSelectedGun, 0);
}
void GameData::SetSelectedGun(int num) {
  store().set_int(settings_key::kSelectedGun, num);
}

// Afterwards the getters fall back to their defaults: coins 0, guns -1, the purchased list {0} and
// ammo 0. Other keys stay, among them the selected gun, the single purchased item and the audio
// and control settings.
void GameData::DeleteData() {
  SettingsStore& s = store();
  for (std::string_view key : {settings_key::kCoins, settings_key::kGuns,
                               settings_key::kPurchasedItem, settings_key::kAmmo})
    s.delete_key(key);
}

// Two entries are spelled unlike the methods they bind: "GetDefultGun" calls GetDefaultGun and
// "GetToutial" calls GetTutorial. Lookups by name need the spelling of the table.
void GameData::reflect(Reflect<GameData>& r) {
  using D = GameData;
  // SetWatchedVideo takes two arguments and so has no entry in the table.
  r.method("GetCoins", &D::GetCoins)
      .method("SetCoins", &D::SetCoins)
      .method("GetWatchedVideo", &D::GetWatchedVideo)
      .method("GetDefultGun", &D::GetDefaultGun)
      .method("SetDefultGun", &D::SetDefultGun)
      .method("GetPlayer", &D::GetPlayer)
      .method("SetPlayer", &D::SetPlayer)
      .method("GetCurrentGunIndex", &D::GetCurrentGunIndex)
      .method("SetCurrentGunIndex", &D::SetCurrentGunIndex)
      .method("GetGuns", &D::GetGuns)
      .method("SetGuns", &D::SetGuns)
      .method("GetPurchasedPlayer", &D::GetPurchasedPlayer)
      .method("SetPurchasedPlayer", &D::SetPurchasedPlayer)
      .method("GetPurchaseItemList", &D::GetPurchaseItemList)
      .method("SetPurchasedItemList", &D::SetPurchasedItemList)
      .method("getAmmo", &D::getAmmo)
      .method("SetAmmo", &D::SetAmmo)
      .method("GetFirestTimeRun", &D::GetFirestTimeRun)
      .method("SetFirstTimeRun", &D::SetFirstTimeRun)
      .method("GetToutial", &D::GetTutorial)
      .method("SetToutial", &D::SetToutial)
      .method("GetGraphicLevel", &D::GetGraphicLevel)
      .method("SetGraphicLevel", &D::SetGraphicLevel)
      .method("GetVolum", &D::GetVolum)
      .method("SetVolum", &D::SetVolum)
      .method("GetSenstivty", &D::GetSenstivty)
      .method("SetSenstivty", &D::SetSenstivty)
      .method("GetSelectedGun", &D::GetSelectedGun)
      .method("SetSelectedGun", &D::SetSelectedGun)
      .method("DeleteData", &D::DeleteData);
}

}  // namespace skycar
