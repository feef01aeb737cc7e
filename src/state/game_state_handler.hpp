#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class SettingsStore;

// The player's progress and the choices that cross scenes. The fields are a cache of the
// settings store: loaded at creation, refreshed by every read of Coins, and written back in
// full (then flushed) by every property setter.
class GameStateHandler : public Behaviour<GameStateHandler>,
                         public SingleInstance<GameStateHandler> {
 public:
  enum class GameMode { FreePlayMode = 0, ChallengeMode = 1 };

  static constexpr std::string_view kClassName = "GameStateHandler";
  static void reflect(Reflect<GameStateHandler>& r);

  void awake() override;

  // Erases every key of the store (not only ours), flushes, then reloads the defaults.
  void Reset();
  void LoadMainMenu();
  // What the device reports; no request is made.
  bool CheckInternetConnectivity() const;
  // Blocks the main thread for one request to the configured address.
  bool IsInternetAvailable() const;

  int get_Level() const { return _levelSelected; }
  void set_Level(int value);
  int get_LevelUnlock() const { return _levelUnlock; }
  void set_LevelUnlock(int value);
  int get_Score() const { return _score; }
  void set_Score(int value);
  // Reloads every field first, so a balance written behind our back is seen.
  int get_Coins();
  void set_Coins(int value);
  int get_RateUs() const { return _rateUs; }
  void set_RateUs(int value);
  const std::string& get_UnlockedItems() const { return _unlockedItems; }
  void set_UnlockedItems(const std::string& value);
  int get_Itemselected() const { return _itemselected; }
  void set_Itemselected(int value);
  int get_FreeModeVideo() const { return _freeModeVideo; }
  void set_FreeModeVideo(int value);
  // Held in memory only; the setter still saves the other fields.
  GameMode get_GameMode() const { return _gameMode; }
  void set_GameMode(GameMode value);
  int get_FirstPack() const { return _1stPack; }
  void set_FirstPack(int value);
  int get_SecondPack() const { return _2ndPack; }
  void set_SecondPack(int value);
  int get_ThirdPack() const { return _3rdPack; }
  void set_ThirdPack(int value);
  int get_Control() const { return _control; }
  void set_Control(int value);
  // Read and written straight through to its own key, without Save or flush.
  bool get_IsFirsTime() const;
  void set_IsFirsTime(bool value);
  const std::string& get_ObjectText();

  // Scene-editable.
  std::string _wingsOpen = "Open";
  std::string _wingsClose = "Close";
  std::string minuts;
  std::string seconds;

  // A field kept in the settings store: a number or a text, with what a fresh store gives.
  struct SavedField {
    SavedField(std::string_view k, int GameStateHandler::*member, int fallback)
        : key(k), number(member), number_default(fallback) {}
    SavedField(std::string_view k, std::string GameStateHandler::*member, const char* fallback)
        : key(k), text(member), text_default(fallback) {}
    std::string_view key;
    int GameStateHandler::*number = nullptr;
    int number_default = 0;
    std::string GameStateHandler::*text = nullptr;
    std::string_view text_default;
  };
  static const std::array<SavedField, 12>& saved_fields();

 private:
  SettingsStore& store() const;
  void Load();
  void Save();
  void save_keeping_stored_coins();
  void SetObjectiveText();

  int _levelSelected = 1;
  int _levelUnlock = 1;
  int _score = 0;
  int _coins = 0;
  int _rateUs = 0;
  std::string _unlockedItems = "0";  // as a fresh store gives
  int _itemselected = 0;
  int _freeModeVideo = 0;
  GameMode _gameMode = GameMode::ChallengeMode;
  int _1stPack = 0;
  int _2ndPack = 0;
  int _3rdPack = 0;
  std::string _isFirstTime = "isFirstTime";
  std::string _objectiveText;
  int _control = 1;
};

const EnumInfo& describe_enum(GameStateHandler::GameMode);

}  // namespace skycar
