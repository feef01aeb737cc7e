/*
 * Covers GameData, a component that reads and writes player values in the settings store under
 * fixed keys and keeps no copy of its own. The tests compare its accessors with the raw keys, so a
 * changed key spelling shows up here. The coin key is shared with GameStateHandler, which
 * therefore sees the same balance. The later tests follow Instance across scene changes, where a
 * component needs its first frame before it can outlive its scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "state/game_data.hpp"
#include "state/game_state_handler.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

class GameDataTest : public ::testing::Test, public testing::WorldFixture {
 protected:
  // MainMenu makes a GameData on each load and Gameplay makes none, so an instance found in
  // Gameplay must have come from the earlier scene.
  GameDataTest() {
    scene("MainMenu", [](World& w) { w.create_object("GameData").add_component<GameData>(); });
    scene("Gameplay", [](World&) {});
  }
  // Adds another component on each call, so a test calls it once and keeps the reference.
  GameData& data() { return world().create_object("GameData").add_component<GameData>(); }
};

TEST_F(GameDataTest, FreshStoreDefaults) {
  const GameData& d = data();
  EXPECT_EQ(d.GetCoins(), 0);
  EXPECT_EQ(d.GetGuns(), -1);
  EXPECT_EQ(d.GetCurrentGunIndex(), 1);
  EXPECT_FLOAT_EQ(d.GetVolum(), 1.0f);
  EXPECT_FLOAT_EQ(d.GetSenstivty(), 3.0f);
  EXPECT_EQ(d.GetPurchaseItemList(), std::vector<int>{0});
  EXPECT_EQ(d.GetDefaultGun(), 0);
  EXPECT_EQ(d.GetPlayer(), 0);
  EXPECT_EQ(d.GetPurchasedPlayer(), 0);
  EXPECT_EQ(d.getAmmo(), 0);
  EXPECT_EQ(d.GetFirestTimeRun(), 0);
  EXPECT_EQ(d.GetTutorial(), 0);
  EXPECT_EQ(d.GetGraphicLevel(), 0);
  EXPECT_EQ(d.GetSelectedGun(), 0);
  EXPECT_EQ(d.GetWatchedVideo(0), 0);
}

TEST_F(GameDataTest, SettersWriteTheirKeysWithoutFlushing) {
  GameData& d = data();
  // A baseline, so that the later check counts just the flushes caused by the setters.
  int flushes = store.flush_count();
  d.SetWatchedVideo(2, 3);
  d.SetCoins(40);
  d.SetGuns(2);
  d.SetCurrentGunIndex(4);
  d.SetDefultGun(1);
  d.SetPlayer(5);
  d.SetPurchasedPlayer(6);
  d.SetAmmo(30);
  d.SetFirstTimeRun(1);
  d.SetToutial(2);
  d.SetGraphicLevel(3);
  d.SetVolum(0.5f);
  d.SetSenstivty(1.5f);
  d.SetSelectedGun(7);
  d.SetPurchasedItemList({0, 2, 5});
  EXPECT_EQ(store.flush_count(), flushes);

  // The index is part of the key: index 2 lands in GetWatchVideo2, and index 1 still reads its
  // default of 0.
  EXPECT_EQ(store.get_int("GetWatchVideo2", 0), 3);
  EXPECT_EQ(d.GetWatchedVideo(2), 3);
  EXPECT_EQ(d.GetWatchedVideo(1), 0);
  struct Key {
    const char* key;
    int value;
  };
  // The fallback -99 differs from all the expected values, so a missing key cannot pass for a
  // stored one.
  for (auto [key, value] :
       {Key{"coins", 40}, Key{"Guns", 2}, Key{"currentGun", 4}, Key{"gunDefult", 1},
        Key{"Player", 5}, Key{"purchaseItem", 6}, Key{"Ammo", 30}, Key{"isFirstTimeRun", 1},
        Key{"Toturial", 2}, Key{"GraphicSetting", 3}, Key{"SelectedGun", 7}})
    EXPECT_EQ(store.get_int(key, -99), value) << key;
  EXPECT_FLOAT_EQ(store.get_float("SoundVolume", 0.f), 0.5f);
  EXPECT_FLOAT_EQ(store.get_float("senstivity", 0.f), 1.5f);
  EXPECT_EQ(d.GetPurchaseItemList(), (std::vector<int>{0, 2, 5}));
}

TEST_F(GameDataTest, NothingIsCached) {
  GameData& d = data();
  // Written past the component on purpose. The second value shows that the first read left nothing
  // behind in it.
  store.set_int("coins", 120);
  EXPECT_EQ(d.GetCoins(), 120);
  store.set_int("coins", 90);
  EXPECT_EQ(d.GetCoins(), 90);
}

TEST_F(GameDataTest, SharesTheCoinBalanceWithTheGameStateStore) {
  auto& handler = world().create_object("GameStateHandler").add_component<GameStateHandler>();
  GameData& d = data();
  handler.set_Coins(200);
  EXPECT_EQ(d.GetCoins(), 200);
  d.SetCoins(d.GetCoins() + 150);
  EXPECT_EQ(handler.get_Coins(), 350);
}

TEST_F(GameDataTest, DeleteDataRemovesOnlyItsFourKeys) {
  GameData& d = data();
  d.SetCoins(5);
  d.SetGuns(1);
  d.SetPurchasedItemList({1});
  d.SetAmmo(3);
  d.SetPlayer(2);
  // Neither this key nor Player is among the four that DeleteData removes, so both must keep their
  // values.
  store.set_int("level", 4);
  d.DeleteData();
  for (const char* key : {"coins", "Guns", "PurchasedItem", "Ammo"})
    EXPECT_FALSE(store.has_key(key)) << key;
  EXPECT_EQ(d.GetPlayer(), 2);
  EXPECT_EQ(store.get_int("level", 0), 4);
  EXPECT_EQ(d.GetPurchaseItemList(), std::vector<int>{0});
}

TEST_F(GameDataTest, FirstStaysTheInstanceAndLaterOnesAreKept) {
  load("MainMenu");
  step();  // first active: its object now survives scene changes
  GameData* first = GameData::Instance(world());
  ASSERT_NE(first, nullptr);
  load("Gameplay");
  EXPECT_EQ(GameData::Instance(world()), first);
  load("MainMenu");
  step();
  EXPECT_EQ(GameData::Instance(world()), first);
  EXPECT_EQ(world().find_all<GameData>().size(), 2u);  // the later one is not removed
}

TEST_F(GameDataTest, DeadInstanceIsReplacedByTheNextOne) {
  load("MainMenu");  // switched away before its first frame: not yet kept
  // A Ref turns false once its component is destroyed, so it can still be tested after the scene
  // has gone.
  Ref<GameData> first = GameData::Instance(world());
  load("Gameplay");
  EXPECT_FALSE(first);
  GameData& second = data();
  EXPECT_EQ(GameData::Instance(world()), &second);
}

TEST_F(GameDataTest, ScriptsCallTheAccessorsByName) {
  GameData& d = data();
  const ClassInfo* info = world().classes().find("GameData");
  ASSERT_NE(info, nullptr);
  info->find("SetCoins")->invoke(world(), &d, parse_value("75"));
  EXPECT_EQ(to_text(info->find("GetCoins")->invoke(world(), &d, {})), "75");
  EXPECT_EQ(to_text(info->find("GetWatchedVideo")->invoke(world(), &d, parse_value("0"))), "0");
}

}  // namespace
}  // namespace skycar
