#include "state/game_state_handler.hpp"

#include <array>
#include <exception>

#include "platform/services/config.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/internet_probe.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"

namespace skycar {

namespace {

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
constexpr int kLastKillOneRobotLevel = 16;

// A probe must never hang the game, whatever the configuration says.
constexpr double kDefaultProbeTimeoutSeconds = 5.0;

}  // namespace

const EnumInfo& describe_enum(GameStateHandler::GameMode) {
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

void GameStateHandler::Load() {
  SettingsStore& s = store();
  _levelSelected = s.get_int("level", 1);
  _levelUnlock = s.get_int("levelUnlock", 1);
  _score = s.get_int("score", 0);
  _rateUs = s.get_int("rateUs", 0);
  _control = s.get_int("control", 1);
  _coins = s.get_int("coins", 0);
  _unlockedItems = s.get_string("unlockedItems", "0");
  _itemselected = s.get_int("itemselected", 0);
  _freeModeVideo = s.get_int("freeModeVideo", 0);
  _1stPack = s.get_int("1stPack", 0);
  _2ndPack = s.get_int("2ndPack", 0);
  _3rdPack = s.get_int("3rdPack", 0);
}

void GameStateHandler::Save() {
  SettingsStore& s = store();
  s.set_int("level", _levelSelected);
  s.set_int("levelUnlock", _levelUnlock);
  s.set_int("score", _score);
  s.set_int("rateUs", _rateUs);
  s.set_int("control", _control);
  s.set_int("coins", _coins);
  s.set_string("unlockedItems", _unlockedItems);
  s.set_int("itemselected", _itemselected);
  s.set_int("freeModeVideo", _freeModeVideo);
  s.set_int("1stPack", _1stPack);
  s.set_int("2ndPack", _2ndPack);
  s.set_int("3rdPack", _3rdPack);
  s.flush();
}

void GameStateHandler::Reset() {
  SettingsStore& s = store();
  s.delete_all();
  s.flush();
  Load();
}

// The profile store writes "coins" directly; a property write in the same frame must not put
// the cached, older balance back. Only the Coins setter writes its own value.
void GameStateHandler::save_keeping_stored_coins() {
  _coins = store().get_int("coins", 0);
  Save();
}

void GameStateHandler::LoadMainMenu() {
  world().load_scene("MainMenu");
}

bool GameStateHandler::CheckInternetConnectivity() const {
  return world().service<NetworkStatus>().reachable();
}

bool GameStateHandler::IsInternetAvailable() const {
  const Config* config = world().find_service<Config>();
  HttpClient* http = world().find_service<HttpClient>();
  std::string url = config ? config->text("internet_probe.url") : std::string();
  if (!http || url.empty()) {
    world().log().error("Internet probe has no address to ask");
    return false;
  }
  double timeout = config->number("internet_probe.timeout_seconds", kDefaultProbeTimeoutSeconds);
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
  int level = (instance ? *instance : *this)._levelSelected;
  if (level >= 1 && level <= static_cast<int>(kObjectives.size())) {
    _objectiveText = kObjectives[static_cast<std::size_t>(level - 1)];
  } else if (level > static_cast<int>(kObjectives.size()) && level <= kLastKillOneRobotLevel) {
    _objectiveText = kKillOneRobot;
  }
}

const std::string& GameStateHandler::get_ObjectText() {
  SetObjectiveText();
  return _objectiveText;
}

bool GameStateHandler::get_IsFirsTime() const {
  return store().get_int(_isFirstTime, 1) == 1;
}

void GameStateHandler::set_IsFirsTime(bool value) {
  store().set_int(_isFirstTime, value ? 1 : 0);
}

int GameStateHandler::get_Coins() {
  Load();
  return _coins;
}

void GameStateHandler::set_Level(int value) {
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
