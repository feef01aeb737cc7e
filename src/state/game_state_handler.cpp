/*
 * Keeps the game's progress in memory as a copy of a table of settings keys. Load fills the copy
 * at awake, and the property setters, apart from set_IsFirsTime, change one member and then write
 * the whole table back with a flush. The coin key is also written directly by other code, so
 * setters other than set_Coins reread the balance before they save. Beside this, the class picks
 * the objective text for the selected level and answers whether a network or the internet can be
 * reached.
 */
#include "state/game_state_handler.hpp"

#include <array>
#include <exception>

#include "platform/services/config.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/internet_probe.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"
#include "state/scene_names.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

namespace {

// Indexed by level - 1, so the order is the level order. Neighbouring literals without a comma
// join into one text; a comma between them would make a twelfth entry, which the array cannot
// hold.
constexpr std::array<std::string_view, 11> kObjectives = {
    "Get Familiar to the Controls!",
    "Go to the Petrol Station and Refill you tank!",
    "The is one Robot, trying to destroy the City. Go and kill him with Flying Car!",
    "Enemies Started an Air Attack, You need to save the City. Go and Destroy 2 Flying Cars!",
    "Nancy is Waiting For You to pick. Go and Pick her from her Home!",
    "Drop Nancy to Food Street!",
    "You are not done yet, City is still Under Attack. Find and destroy them!",
    "You received a Call from President. You need to attend an important meeting on top of the "
    "Hospital!",
    "In Last meeting with president, security team decided to Finish the mission as quickly as "
    "Possible. Find and kill Enemy Swarm!",
    "You are out of fuel. Go to the Petrol Statoin to Refill tank!",
    "Make a way to Hell for flying Car Swarm, who is still not learned to make peace!",
};
constexpr std::string_view kKillOneRobot = "Go And Kill 1 Robot Enemy!";
// Levels 12 to 16 share the text above; the lower end follows from the size of kObjectives.
constexpr int kLastKillOneRobotLevel = 16;

// A probe must never hang the game, whatever the configuration says.
constexpr double kDefaultProbeTimeoutSeconds = 5.0;

}  // namespace

const EnumInfo& describe_enum(GameStateHandler::GameMode) {
  // Built once, at the first call, so the returned reference stays valid.
  static const EnumInfo info{"GameMode", {{"FreePlayMode", 0}, {"ChallengeMode", 1}}};
  return info;
}

void GameStateHandler::awake() {
  // The survivor is kept across scene changes; a newcomer removes itself but still loads.
  if (claim_or_destroy(*this)) world().dont_destroy_on_load(game_object());
  Load();
}

SettingsStore& GameStateHandler::store() const {
  return world().service<SettingsStore>();
}

// Every stored field: its key, its member and the value a fresh store gives. A fresh store
// gives no vehicle chosen ("0", 0), which the gameplay scene turns into the first vehicle.
const std::array<GameStateHandler::SavedField, 12>& GameStateHandler::saved_fields() {
  using G = GameStateHandler;
  // A row points either at an int member or at a string member, and Load and Save tell which by
  // whether number is null. A new stored field needs just its row here to take part in Load, Save
  // and Reset.
  static const std::array<SavedField, 12> fields = {{
      {settings_key::kLevel, &G::_levelSelected, 1},
      {settings_key::kLevelUnlock, &G::_levelUnlock, 1},
      {"score", &G::_score, 0},
      {"rateUs", &G::_rateUs, 0},
      {"control", &G::_control, 1},
      {settings_key::kCoins, &G::_coins, 0},
      {"unlockedItems", &G::_unlockedItems, "0"},
      {settings_key::kItemSelected, &G::_itemselected, 0},
      {"freeModeVideo", &G::_freeModeVideo, 0},
      {"1stPack", &G::_1stPack, 0},
      {"2ndPack", &G::_2ndPack, 0},
      {"3rdPack", &G::_3rdPack, 0},
  }};
  return fields;
}

// Overwrites each member of the table, so a change not yet saved is lost. A missing key gives its
// default, for example level 1 and score 0.
void GameStateHandler::Load() {
  SettingsStore& s = store();
  for (const SavedField& f : saved_fields()) {
    if (f.number)
      this->*f.number = s.get_int(f.key, f.number_default);
    else
      this->*f.text = s.get_string(f.key, f.text_default);
  }
}

// Writes all twelve fields whichever one changed, coins included, so _coins must be current before
// the call.
void GameStateHandler::Save() {
  SettingsStore& s = store();
  for (const SavedField& f : saved_fields()) {
    if (f.number)
      s.set_int(f.key, this->*f.number);
    else
      s.set_string(f.key, this->*f.text);
  }
  s.flush();
}

// Empties the entire store, including the keys written by GameData and the downloaded game links.
// Load then brings the table's members to their defaults; _gameMode and _objectiveText are not in
// the table and stay.
void GameStateHandler::Reset() {
  SettingsStore& s = store();
  s.delete_all();
  s.flush();
  Load();
}

// The profile store writes "coins" directly; a property write in the same frame must not put
// the cached, older balance back. Only the Coins setter writes its own value.
void GameStateHandler::save_keeping_stored_coins() {
  // Suppose _coins is 100 from the last load and GameData has since stored 150. set_Score(7) then
  // rereads 150 and saves it with the score; without this line it would write 100.
  _coins = store().get_int(settings_key::kCoins, 0);
  Save();
}

void GameStateHandler::LoadMainMenu() {
  world().load_scene(SceneNames::of(world()).main_menu);
}

// Asks for the device's network state and sends nothing; IsInternetAvailable makes a real request.
bool GameStateHandler::CheckInternetConnectivity() const {
  return world().service<NetworkStatus>().reachable();
}

// The answer is the return value, so the caller waits until the probe has ended or timed out.
bool GameStateHandler::IsInternetAvailable() const {
  const Config* config = world().find_service<Config>();
  HttpClient* http = world().find_service<HttpClient>();
  // A missing Config leaves url empty, so the check below returns before config is dereferenced
  // for the time-out.
  std::string url = config ? config->text("internet_probe.url") : std::string();
  if (!http || url.empty()) {
    world().log().error("Internet probe has no address to ask");
    return false;
  }
  double timeout = config->number("internet_probe.timeout_seconds", kDefaultProbeTimeoutSeconds);
  // Written as a negation so that NaN, which fails each comparison, gets the default of 5 seconds
  // just as 0 and negative values do.
  if (!(timeout > 0)) timeout = kDefaultProbeTimeoutSeconds;
  // A request that fails outright means no internet here, not a crash of the caller.
  try {
    return probe_internet(*http, url, timeout, world().log());
  } catch (const std::exception& e) {
    world().log().error(std::string("Internet probe failed: ") + e.what());
    return false;
  }
}

void GameStateHandler::SetObjectiveText() {
  const GameStateHandler* instance = Instance(world());
  // Takes the level from the registered instance, so a duplicate about to be removed shows the
  // same level; with none registered it uses its own. The text still goes into this object.
  int level = (instance ? *instance : *this)._levelSelected;
  // Level 3 gives kObjectives[2] and level 14 the shared robot text. A level below 1 or above 16
  // matches neither branch and leaves the earlier text in place.
  if (level >= 1 && level <= static_cast<int>(kObjectives.size())) {
    _objectiveText = kObjectives[static_cast<std::size_t>(level - 1)];
  } else if (level > static_cast<int>(kObjectives.size()) && level <= kLastKillOneRobotLevel) {
    _objectiveText = kKillOneRobot;
  }
}

// Refreshes the text first, so it follows a level change. The reference is to the member, whose
// content the next call may change.
const std::string& GameStateHandler::get_ObjectText() {
  SetObjectiveText();
  return _objectiveText;
}

// A missing key reads as 1, so a fresh store answers true; a stored number other than 1 answers
// false.
bool GameStateHandler::get_IsFirsTime() const {
  return store().get_int(_isFirstTime, 1) == 1;
}

// Writes its own key straight to the store, outside the table and without a flush.
void GameStateHandler::set_IsFirsTime(bool value) {
  store().set_int(_isFirstTime, value ? 1 : 0);
}

// Reloads the whole table, not just the balance, so that coins stored by other code are seen.
// Other members changed without a save are overwritten as well.
int GameStateHandler::get_Coins() {
  Load();
  return _coins;
}

void GameStateHandler::set_Level(int value) {
  // The new value survives the save because only _coins is reread there, not the whole table.
  _levelSelected = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_LevelUnlock(int value) {
  _levelUnlock = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_Score(int value) {
  _score = value;
  save_keeping_stored_coins();
}
// Replaces the balance and calls Save directly, since rereading the stored coins would discard the
// value just assigned.
void GameStateHandler::set_Coins(int value) {
  _coins = value;
  Save();
}
void GameStateHandler::set_RateUs(int value) {
  _rateUs = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_UnlockedItems(const std::string& value) {
  _unlockedItems = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_Itemselected(int value) {
  _itemselected = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_FreeModeVideo(int value) {
  _freeModeVideo = value;
  save_keeping_stored_coins();
}
// The mode has no row in saved_fields, so it is kept in memory only; the save writes the table's
// fields.
void GameStateHandler::set_GameMode(GameMode value) {
  _gameMode = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_FirstPack(int value) {
  _1stPack = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_SecondPack(int value) {
  _2ndPack = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_ThirdPack(int value) {
  _3rdPack = value;
  save_keeping_stored_coins();
}
void GameStateHandler::set_Control(int value) {
  _control = value;
  save_keeping_stored_coins();
}

void GameStateHandler::reflect(Reflect<GameStateHandler>& r) {
  using G = GameStateHandler;
  // Writing a property by name goes through its setter and so reaches the store, whereas the plain
  // fields at the end change memory alone. ObjectText has no setter and can only be read.
  r.method("Reset", &G::Reset)
      .method("LoadMainMenu", &G::LoadMainMenu)
      .method("CheckInternetConnectivity", &G::CheckInternetConnectivity)
      .method("IsInternetAvailable", &G::IsInternetAvailable)
      .property("Level", &G::get_Level, &G::set_Level)
      .property("LevelUnlock", &G::get_LevelUnlock, &G::set_LevelUnlock)
      .property("Score", &G::get_Score, &G::set_Score)
      .property("Coins", &G::get_Coins, &G::set_Coins)
      .property("RateUs", &G::get_RateUs, &G::set_RateUs)
      .property("UnlockedItems", &G::get_UnlockedItems, &G::set_UnlockedItems)
      .property("Itemselected", &G::get_Itemselected, &G::set_Itemselected)
      .property("FreeModeVideo", &G::get_FreeModeVideo, &G::set_FreeModeVideo)
      .property("_GameMode", &G::get_GameMode, &G::set_GameMode)
      .property("FirstPack", &G::get_FirstPack, &G::set_FirstPack)
      .property("SecondPack", &G::get_SecondPack, &G::set_SecondPack)
      .property("ThirdPack", &G::get_ThirdPack, &G::set_ThirdPack)
      .property("Control", &G::get_Control, &G::set_Control)
      .property("IsFirsTime", &G::get_IsFirsTime, &G::set_IsFirsTime)
      .property("ObjectText", &G::get_ObjectText)
      .field("_wingsOpen", &G::_wingsOpen)
      .field("_wingsClose", &G::_wingsClose)
      .field("minuts", &G::minuts)
      .field("seconds", &G::seconds);
}

}  // namespace skycar
