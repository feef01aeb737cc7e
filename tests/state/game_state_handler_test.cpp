/*
 * Pins down GameStateHandler, which holds progress in memory and mirrors it to the settings store
 * through the saved_fields table. Creation loads the members; a property setter writes all the
 * table's keys in order and then flushes, while isFirstTime goes straight to its own key and the
 * game mode stays in memory. GameData writes the same coin key without telling the handler, so
 * several tests change the store behind it and check that no coins are lost. The rest covers
 * survival across scenes, objective texts, Reset, connectivity and access by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/game_data.hpp"
#include "state/game_state_handler.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

using GameMode = GameStateHandler::GameMode;

using SavedField = GameStateHandler::SavedField;

// Returns the keys in table order, which is also the order a save must write them in.
std::vector<std::string> saved_keys() {
  std::vector<std::string> keys;
  for (const SavedField& f : GameStateHandler::saved_fields()) keys.emplace_back(f.key);
  return keys;
}

// Remembers the keys written and the flushes, in order.
class RecordingStore : public MemorySettingsStore {
 public:
  // Each override notes the event and then passes the call on, so reads still return real values
  // while the order of writes can be checked.
  void set_int(std::string_view key, int value) override {
    events.emplace_back(key);
    MemorySettingsStore::set_int(key, value);
  }
  void set_float(std::string_view key, float value) override {
    events.emplace_back(key);
    MemorySettingsStore::set_float(key, value);
  }
  void set_string(std::string_view key, std::string_view value) override {
    events.emplace_back(key);
    MemorySettingsStore::set_string(key, value);
  }
  void commit() override {
    // A marker in the same list as the keys, so the position of the flush relative to the writes
    // is compared too.
    events.emplace_back("<flush>");
    MemorySettingsStore::commit();
  }
  std::vector<std::string> events;
};

// Both scenes create a handler and a GameData, so a second load always brings newcomers that meet
// whatever survived from the first.
class GameStateTest : public ::testing::Test, public testing::WorldFixture {
 protected:
  GameStateTest() {
    for (const char* name : {"MainMenu", "Gameplay"}) {
      scene(name, [](World& w) {
        w.create_object("GameStateHandler").add_component<GameStateHandler>();
        w.create_object("GameData").add_component<GameData>();
      });
    }
  }
  // Dereferences the registered instance, so a scene has to be loaded before this is called.
  GameStateHandler& handler() { return *GameStateHandler::Instance(world()); }
  // Stored values are read at creation, so a test fills the store before calling this.
  GameStateHandler& fresh_handler() {
    return world().create_object("handler").add_component<GameStateHandler>();
  }
};

TEST_F(GameStateTest, FreshInstallReadsTheStoredDefaults) {
  GameStateHandler& h = fresh_handler();
  EXPECT_EQ(h.get_Level(), 1);
  EXPECT_EQ(h.get_LevelUnlock(), 1);
  EXPECT_EQ(h.get_Coins(), 0);
  EXPECT_EQ(h.get_UnlockedItems(), "0");  // not the construction value "1"
  EXPECT_EQ(h.get_Itemselected(), 0);     // not the construction value 1
  EXPECT_EQ(h.get_FreeModeVideo(), 0);
  EXPECT_EQ(h.get_RateUs(), 0);
  EXPECT_EQ(h.get_Control(), 1);
  EXPECT_EQ(h.get_Score(), 0);
  EXPECT_TRUE(h.get_IsFirsTime());
  EXPECT_EQ(h.get_GameMode(), GameMode::ChallengeMode);
  EXPECT_EQ(h._wingsOpen, "Open");
  EXPECT_EQ(h._wingsClose, "Close");
}

// One table says what is stored: a handler not yet loaded holds what a fresh store gives, and
// every stored value comes back in its own member.
TEST_F(GameStateTest, TheStoredFieldsTableDrivesDefaultsLoadAndSave) {
  const GameStateHandler unloaded;
  // Fields are numbered from 11 upwards, so two members that share or swap a key end up with the
  // wrong number. The later loops start again from 10 and rely on walking the table in the same
  // order.
  int n = 10;
  for (const SavedField& f : GameStateHandler::saved_fields()) {
    SCOPED_TRACE(std::string(f.key));
    // An entry points to either an int member or a text member; a null number pointer means that
    // text and text_default apply.
    if (f.number) {
      EXPECT_EQ(unloaded.*f.number, f.number_default);
      store.set_int(f.key, ++n);
    } else {
      EXPECT_EQ(unloaded.*f.text, f.text_default);
      store.set_string(f.key, std::to_string(++n));
    }
  }
  GameStateHandler& h = fresh_handler();
  n = 10;
  for (const SavedField& f : GameStateHandler::saved_fields()) {
    SCOPED_TRACE(std::string(f.key));
    ++n;
    if (f.number)
      EXPECT_EQ(h.*f.number, n);
    else
      EXPECT_EQ(h.*f.text, std::to_string(n));
  }
  // Has to be read before the store is emptied, because the coin getter reloads from the store and
  // would then return the default.
  int coins = h.get_Coins();
  store.delete_all();
  h.set_Coins(coins);  // writes the whole set back
  n = 10;
  for (const SavedField& f : GameStateHandler::saved_fields()) {
    SCOPED_TRACE(std::string(f.key));
    ++n;
    if (f.number)
      EXPECT_EQ(store.get_int(f.key, 0), n);
    else
      EXPECT_EQ(store.get_string(f.key, ""), std::to_string(n));
  }
}

TEST_F(GameStateTest, LoadsEveryStoredValueAtCreation) {
  store.set_int("level", 7);
  store.set_int("levelUnlock", 9);
  store.set_int("score", 120);
  store.set_int("rateUs", 2);
  store.set_int("control", 3);
  store.set_int("coins", 450);
  store.set_string("unlockedItems", "0,2,3");
  store.set_int("itemselected", 3);
  store.set_int("freeModeVideo", 1);
  store.set_int("1stPack", 1);
  store.set_int("2ndPack", 2);
  store.set_int("3rdPack", 3);
  GameStateHandler& h = fresh_handler();
  EXPECT_EQ(h.get_Level(), 7);
  EXPECT_EQ(h.get_LevelUnlock(), 9);
  EXPECT_EQ(h.get_Score(), 120);
  EXPECT_EQ(h.get_RateUs(), 2);
  EXPECT_EQ(h.get_Control(), 3);
  EXPECT_EQ(h.get_Coins(), 450);
  EXPECT_EQ(h.get_UnlockedItems(), "0,2,3");
  EXPECT_EQ(h.get_Itemselected(), 3);
  EXPECT_EQ(h.get_FreeModeVideo(), 1);
  EXPECT_EQ(h.get_FirstPack(), 1);
  EXPECT_EQ(h.get_SecondPack(), 2);
  EXPECT_EQ(h.get_ThirdPack(), 3);
}

TEST_F(GameStateTest, EverySetterWritesTheWholeSetThenFlushes) {
  RecordingStore recording;
  // Must come before the handler is created, so that its loading and saving both use the recording
  // store.
  world().provide<SettingsStore>(recording);
  GameStateHandler& h = fresh_handler();
  // The write and its check are kept as callables so that the loop can clear the event list just
  // before each write runs.
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<bool()> stored;
  };
  const std::vector<Case> cases = {
      {"Level", [&] { h.set_Level(5); }, [&] { return recording.get_int("level", 0) == 5; }},
      {"LevelUnlock", [&] { h.set_LevelUnlock(6); },
       [&] { return recording.get_int("levelUnlock", 0) == 6; }},
      {"Score", [&] { h.set_Score(70); }, [&] { return recording.get_int("score", 0) == 70; }},
      {"Coins", [&] { h.set_Coins(800); }, [&] { return recording.get_int("coins", 0) == 800; }},
      {"RateUs", [&] { h.set_RateUs(1); }, [&] { return recording.get_int("rateUs", 0) == 1; }},
      {"UnlockedItems", [&] { h.set_UnlockedItems("0,1"); },
       [&] { return recording.get_string("unlockedItems", "") == "0,1"; }},
      {"Itemselected", [&] { h.set_Itemselected(2); },
       [&] { return recording.get_int("itemselected", 0) == 2; }},
      {"FreeModeVideo", [&] { h.set_FreeModeVideo(1); },
       [&] { return recording.get_int("freeModeVideo", 0) == 1; }},
      {"_GameMode", [&] { h.set_GameMode(GameMode::FreePlayMode); }, [] { return true; }},
      {"FirstPack", [&] { h.set_FirstPack(1); },
       [&] { return recording.get_int("1stPack", 0) == 1; }},
      {"SecondPack", [&] { h.set_SecondPack(1); },
       [&] { return recording.get_int("2ndPack", 0) == 1; }},
      {"ThirdPack", [&] { h.set_ThirdPack(1); },
       [&] { return recording.get_int("3rdPack", 0) == 1; }},
      {"Control", [&] { h.set_Control(4); }, [&] { return recording.get_int("control", 0) == 4; }},
  };
  // One setter call must produce the full key list and a single flush at the end. A flush between
  // two writes, or a second one, makes the lists differ.
  std::vector<std::string> expected = saved_keys();
  expected.push_back("<flush>");
  for (const Case& c : cases) {
    recording.events.clear();
    c.write();
    EXPECT_EQ(recording.events, expected) << c.name;
    EXPECT_TRUE(c.stored()) << c.name;
  }
  // Setting the mode triggers a full save like the other setters, yet the mode has no key of its
  // own, which is why its row above has a check that just returns true.
  EXPECT_FALSE(recording.has_key("gameMode"));
  EXPECT_FALSE(recording.has_key("_gameMode"));
}

TEST_F(GameStateTest, CoinRewardThroughTheProfileSurvivesALaterPropertyWrite) {
  load("Gameplay");
  GameData& data = *GameData::Instance(world());
  EXPECT_EQ(handler().get_Coins(), 0);
  data.SetCoins(data.GetCoins() + 500);  // a level reward, behind the cache's back
  step();
  EXPECT_EQ(handler().get_Coins(), 500);  // the read reloads, as the HUD does every frame
  // Saving the level writes the coin key as well, so this write must carry the 500 coins along.
  handler().set_Level(2);
  EXPECT_EQ(store.get_int("coins", -1), 500);
  EXPECT_EQ(data.GetCoins(), 500);
}

TEST_F(GameStateTest, ARewardIsNotLostToAPropertyWriteInTheSameFrame) {
  load("Gameplay");
  GameData& data = *GameData::Instance(world());
  EXPECT_EQ(handler().get_Coins(), 0);
  data.SetCoins(data.GetCoins() + 300);
  handler().set_LevelUnlock(2);  // no frame in between: the cache still holds 0 coins
  // Had the save used the cached 0, it would have overwritten the reward. Coins therefore have to
  // be taken from the store before the whole set is written.
  EXPECT_EQ(store.get_int("coins", -1), 300);
  EXPECT_EQ(store.get_int("levelUnlock", -1), 2);
}

TEST_F(GameStateTest, SpendingReadsCoinsThenSetsThem) {
  store.set_int("coins", 300);
  GameStateHandler& h = fresh_handler();
  store.set_int("coins", 1000);  // the profile store paid a video reward meanwhile
  // The getter reloads first, so the result is 1000 - 250 = 750. Working from the 300 loaded at
  // creation would have stored 50 and lost the video reward.
  h.set_Coins(h.get_Coins() - 250);
  EXPECT_EQ(store.get_int("coins", 0), 750);
}

TEST_F(GameStateTest, GameModeSurvivesASceneChangeButNotARestart) {
  load("MainMenu");
  // The Ref would turn false if this component were destroyed, which lets the test tell real
  // survival from replacement by an equal newcomer.
  Ref<GameStateHandler> survivor = &handler();
  survivor->set_GameMode(GameMode::FreePlayMode);
  survivor->set_Level(4);
  load("Gameplay");
  // Gives the handler created by Gameplay its frame, after which a single one may be left.
  step();
  ASSERT_TRUE(survivor);
  EXPECT_EQ(&handler(), survivor.get());
  EXPECT_EQ(handler().get_GameMode(), GameMode::FreePlayMode);
  EXPECT_EQ(world().find_all<GameStateHandler>().size(), 1u);  // the newcomer removed itself

  // After a restart the level is loaded from the store, while the mode falls back to its
  // construction value because it was never stored.
  restart();
  load("MainMenu");
  EXPECT_EQ(handler().get_GameMode(), GameMode::ChallengeMode);
  EXPECT_EQ(handler().get_Level(), 4);  // stored progress is back
}

TEST_F(GameStateTest, NewcomerLoadsButTheSurvivorKeepsItsMemory) {
  load("MainMenu");
  handler().set_GameMode(GameMode::FreePlayMode);
  // This text and the mode exist in memory alone, so they tell the survivor apart from a newcomer
  // that has just loaded the store.
  handler().minuts = "03";
  store.set_int("level", 9);  // changed behind the survivor's cache
  load("Gameplay");
  // A handler created by this load would have read 9, so 1 shows that the survivor is still the
  // instance and that this getter, unlike the one for coins, returns the cached value.
  EXPECT_EQ(handler().get_Level(), 1);  // no reload of the survivor
  EXPECT_EQ(handler().minuts, "03");
  EXPECT_EQ(handler().get_GameMode(), GameMode::FreePlayMode);
  step();
  int objects = 0;
  for (auto& o : world().objects()) objects += o->name() == "GameStateHandler" ? 1 : 0;
  EXPECT_EQ(objects, 2);  // the newcomer's object stays, without its component
}

TEST_F(GameStateTest, ObjectiveTextFollowsTheSelectedLevel) {
  struct Case {
    int level;
    const char* text;
  };
  // The order of the rows matters, because one handler goes through them all. A level without a
  // text leaves the previous one standing: 17 keeps the text of 16, and 0 keeps the text of 3.
  const Case cases[] = {
      {1, "Get Familiar to the Controls!"},
      {2, "Go to the Petrol Station and Refill you tank!"},
      {4,
       "Enemies Started an Air Attack, You need to save the City. Go and Destroy 2 Flying "
       "Cars!"},
      {10, "You are out of fuel. Go to the Petrol Statoin to Refill tank!"},
      {11, "Make a way to Hell for flying Car Swarm, who is still not learned to make peace!"},
      {12, "Go And Kill 1 Robot Enemy!"},
      {13, "Go And Kill 1 Robot Enemy!"},
      {16, "Go And Kill 1 Robot Enemy!"},
      {17, "Go And Kill 1 Robot Enemy!"},  // no text of its own: the last one stays
      {3, "The is one Robot, trying to destroy the City. Go and kill him with Flying Car!"},
      {0, "The is one Robot, trying to destroy the City. Go and kill him with Flying Car!"},
  };
  GameStateHandler& h = fresh_handler();
  for (const Case& c : cases) {
    h.set_Level(c.level);
    EXPECT_EQ(h.get_ObjectText(), c.text) << c.level;
  }
}

TEST_F(GameStateTest, ObjectiveTextOfAnUnknownLevelStartsEmpty) {
  // Stored before creation, so the handler starts at a level without a text and has no earlier one
  // to keep.
  store.set_int("level", 17);
  EXPECT_EQ(fresh_handler().get_ObjectText(), "");
}

TEST_F(GameStateTest, ResetErasesEveryPartsKeysAndReloadsDefaults) {
  load("MainMenu");
  handler().set_Level(8);
  handler().set_UnlockedItems("0,1,2");
  // These keys are not the handler's own, so Reset passes only if it goes beyond the table of
  // saved fields.
  store.set_int("GetWatchVideo0", 3);  // profile store
  store.set_int("AdsShow", 1);         // ad layer
  store.set_string("AdPriority0", "admob");
  store.set_int("Sound", 0);
  int flushes = store.flush_count();
  handler().Reset();
  // The coin key was written by the full save inside set_Level. Its absence here shows that Reset
  // does not write the defaults back; the members just take them on when reloading.
  for (const char* key :
       {"level", "unlockedItems", "GetWatchVideo0", "AdsShow", "AdPriority0", "Sound", "coins"})
    EXPECT_FALSE(store.has_key(key)) << key;
  // The erasure has to be committed, but how many flushes that takes is left open.
  EXPECT_GT(store.flush_count(), flushes);
  EXPECT_EQ(handler().get_Level(), 1);
  EXPECT_EQ(handler().get_UnlockedItems(), "0");
  EXPECT_TRUE(handler().get_IsFirsTime());
}

TEST_F(GameStateTest, IsFirstTimeGoesStraightToItsKey) {
  GameStateHandler& h = fresh_handler();
  int flushes = store.flush_count();
  h.set_IsFirsTime(false);
  EXPECT_EQ(store.get_int("isFirstTime", -1), 0);
  EXPECT_FALSE(h.get_IsFirsTime());
  EXPECT_EQ(store.flush_count(), flushes);  // no Save, no flush
  // A full save would have created this key, so its absence shows that the setter bypassed the
  // table.
  EXPECT_FALSE(store.has_key("level"));
  store.set_int("isFirstTime", 2);
  EXPECT_FALSE(h.get_IsFirsTime());  // only exactly 1 counts
  h.set_IsFirsTime(true);
  EXPECT_EQ(store.get_int("isFirstTime", -1), 1);
}

TEST_F(GameStateTest, ConnectivityIsWhatTheDeviceReports) {
  GameStateHandler& h = fresh_handler();
  for (auto [reach, online] :
       {std::pair{Reachability::NotReachable, false}, std::pair{Reachability::ViaCarrier, true},
        std::pair{Reachability::ViaLocalArea, true}}) {
    network.set(reach);
    EXPECT_EQ(h.CheckInternetConnectivity(), online);
  }
  // The answer comes from the device's network status alone, so no request may have gone out,
  // whatever the state.
  EXPECT_TRUE(http.requested().empty());
}

TEST_F(GameStateTest, InternetProbeAsksTheConfiguredAddress) {
  config.merge({{"internet_probe", {{"url", "https://probe.example/"}, {"timeout_seconds", 2}}}});
  GameStateHandler& h = fresh_handler();
  http.serve("https://probe.example/", 200, "<html>");
  // The status decides: 200 counts as online, while 503 counts as offline even though a server
  // answered.
  EXPECT_TRUE(h.IsInternetAvailable());
  http.serve("https://probe.example/", 503, "");
  EXPECT_FALSE(h.IsInternetAvailable());
  // Two entries for two calls: the first answer is not remembered, and the probe asks again.
  EXPECT_EQ(http.requested(),
            (std::vector<std::string>{"https://probe.example/", "https://probe.example/"}));
}

TEST_F(GameStateTest, DeadProbeAddressIsOfflineAndLogged) {
  config.merge({{"internet_probe", {{"url", "https://dead.example/"}}}});
  // A failed connection gives the same false as a bad status, so the reason has to reach the log
  // to tell them apart.
  http.fail("https://dead.example/", "connection refused");
  EXPECT_FALSE(fresh_handler().IsInternetAvailable());
  EXPECT_TRUE(has_log("connection refused"));
}

TEST_F(GameStateTest, ProbeWithoutAnAddressIsOfflineAndLogged) {
  EXPECT_FALSE(fresh_handler().IsInternetAvailable());
  EXPECT_TRUE(http.requested().empty());
  EXPECT_TRUE(has_log("Internet probe"));
}

TEST_F(GameStateTest, LoadMainMenuSwitchesDirectlyAndTheStoreGoesAlong) {
  load("Gameplay");
  Ref<GameStateHandler> survivor = &handler();
  // There is no step before this call. Unlike GameData, the handler outlives its scene even when
  // it has not yet had a frame.
  survivor->LoadMainMenu();
  EXPECT_EQ(world().active_scene(), "MainMenu");
  ASSERT_TRUE(survivor);
  EXPECT_EQ(&handler(), survivor.get());
}

TEST_F(GameStateTest, ScriptsReachMembersByName) {
  load("MainMenu");
  const ClassInfo* info = world().classes().find("GameStateHandler");
  ASSERT_NE(info, nullptr);
  Component* self = &handler();
  info->find("_GameMode")->write(world(), self, parse_value("FreePlayMode"));
  EXPECT_EQ(handler().get_GameMode(), GameMode::FreePlayMode);
  EXPECT_EQ(to_text(info->find("_GameMode")->read(world(), self)), "FreePlayMode");
  // A write by name goes through the setter, so the store holds 4 at once and not just the member.
  info->find("Level")->write(world(), self, parse_value("4"));
  EXPECT_EQ(store.get_int("level", 0), 4);
  info->find("Reset")->invoke(world(), self, {});
  EXPECT_EQ(to_text(info->find("Level")->read(world(), self)), "1");
  // The text follows from the level, so scripts can read it but not set it.
  EXPECT_EQ(info->find("ObjectText")->writable(), false);
}

}  // namespace
}  // namespace skycar
