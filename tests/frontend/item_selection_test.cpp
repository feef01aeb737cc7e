/*
 * Tests the vehicle panel: browsing the models, their lock state, buying with coins and storing
 * the choice. The unlocked vehicles are one comma-separated string of indices under
 * "unlockedItems", which the first test checks through the plain helper functions. The other tests
 * enter through open_selection() and compare the panel's buttons with the model that is active on
 * the stage.
 */
#include <string>
#include <vector>

#include "frontend/item_selection_main.hpp"
#include "frontend/unlocked_items.hpp"
#include "frontend_fixture.hpp"

namespace skycar::testing {
namespace {

class ItemSelectionTest : public FrontendTest {
 protected:
  void open_selection() {
    ASSERT_EQ(click("btn_Play"), ui::ClickOutcome::Clicked);
    step();
  }
  // Also while its panel is hidden.
  ItemSelectionMain& items() {
    return *world().find_object("ItemSelection")->get_component<ItemSelectionMain>();
  }
  // The model shown on the stage, or -1 when none or several are.
  int shown_model() {
    int found = -1;
    for (int i = 0; i < static_cast<int>(items().CarsList.size()); ++i) {
      if (!items().CarsList[static_cast<std::size_t>(i)]->active_in_hierarchy()) continue;
      // A second active model turns the answer into -1, so a check for one index also proves that
      // the other models are hidden.
      if (found != -1) return -1;
      found = i;
    }
    return found;
  }
};

TEST(UnlockedItems, MembershipIsExactText) {
  auto pieces = split_unlocked_items("0,12");
  EXPECT_TRUE(is_item_unlocked(pieces, 0));
  EXPECT_TRUE(is_item_unlocked(pieces, 12));
  // The digits 1 and 2 both occur inside "12", yet neither is an entry of its own; a substring
  // search would wrongly unlock them.
  for (int index : {1, 2, 3}) EXPECT_FALSE(is_item_unlocked(pieces, index)) << index;
  EXPECT_TRUE(is_item_unlocked(split_unlocked_items("0"), 0));
  EXPECT_EQ(with_unlocked_item(with_unlocked_item("0", 2), 4), "0,2,4");
}

TEST_F(ItemSelectionTest, BrowsingIsARingOfFive) {
  open_selection();
  ASSERT_EQ(items().CarsList.size(), 5u);
  EXPECT_EQ(shown_model(), 0);
  // Going back from 0 wraps to 4, and the next step forward wraps from 4 to 0 again.
  click("btnPrev");
  EXPECT_EQ(items().i, 4);
  EXPECT_EQ(shown_model(), 4);
  click("btnNext");
  EXPECT_EQ(items().i, 0);
  EXPECT_EQ(shown_model(), 0);
  for (int n = 1; n <= 4; ++n) click("btnNext");
  EXPECT_EQ(shown_model(), 4);
}

TEST_F(ItemSelectionTest, EachVehicleShowsItsStoredLockState) {
  store.set_string("unlockedItems", "0,3");
  open_selection();
  // Indexed by vehicle. With 0 and 3 unlocked, only the prices at 1, 2 and 4 are compared: 2000,
  // 4000 and 10000.
  const std::vector<int> price{0, 2000, 4000, 7000, 10000};
  for (int i = 1; i <= 4; ++i) {
    click("btnNext");
    bool unlocked = i == 3;
    EXPECT_EQ(shown("btnPlay"), unlocked) << i;
    EXPECT_EQ(shown("btnUnloack"), !unlocked) << i;
    EXPECT_EQ(shown("LockImage"), !unlocked) << i;
    EXPECT_EQ(shown("priceImg"), !unlocked) << i;
    if (!unlocked) {
      EXPECT_EQ(text_of("Price"), std::to_string(price[static_cast<std::size_t>(i)]));
    }
  }
}

TEST_F(ItemSelectionTest, UnlockingSpendsThePriceOnlyWhenItIsThere) {
  struct Case {
    int coins;
    bool unlocks;
  };
  // Exactly the price is enough and leaves 0 coins; one coin less changes neither the coins nor
  // the list and brings up the notice.
  for (auto c : {Case{2000, true}, Case{1999, false}}) {
    store.delete_all();
    store.set_int("coins", c.coins);
    relaunch();
    open_selection();
    click("btnNext");
    // Read just before the click, so that saves made by the relaunch and by opening the panel
    // don't count.
    const int flushes = store.flush_count();
    ASSERT_EQ(click("btnUnloack"), ui::ClickOutcome::Clicked);
    // The coins and the list are saved together, so no crash can take one without the other.
    if (c.unlocks) {
      EXPECT_EQ(store.flush_count(), flushes + 1);
    }
    EXPECT_EQ(store.get_int("coins", -1), c.unlocks ? 0 : c.coins) << c.coins;
    EXPECT_EQ(state().get_UnlockedItems(), c.unlocks ? "0,1" : "0") << c.coins;
    EXPECT_EQ(shown("noMoney"), !c.unlocks) << c.coins;
    EXPECT_EQ(shown("btnPlay"), c.unlocks) << c.coins;
    run_seconds(2.1);
    EXPECT_FALSE(shown("noMoney"));
  }
}

TEST_F(ItemSelectionTest, PlayStoresTheShownVehicleAsItsNumber) {
  open_selection();
  ASSERT_EQ(click("btnPlay"), ui::ClickOutcome::Clicked);
  // The stored number is one higher than the list index: the first vehicle, index 0, is stored as
  // 1. The default of 0 would reveal a key that was not written.
  EXPECT_EQ(store.get_int("itemselected", 0), 1);
  EXPECT_TRUE(has_log("Item Selected1"));
  EXPECT_TRUE(shown("GameType"));
  EXPECT_FALSE(shown("ItemSelection"));
}

TEST_F(ItemSelectionTest, BackHidesTheModelsAndComingBackShowsTheOneLeftAt) {
  store.set_string("unlockedItems", "0,2");
  open_selection();
  click("btnNext");
  click("btnNext");
  ASSERT_EQ(click("BtnMianMenu"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(shown_model(), -1);
  EXPECT_TRUE(shown("mainMenuCar"));
  EXPECT_TRUE(shown("MainMenu"));
  open_selection();
  EXPECT_FALSE(shown("mainMenuCar"));
  // Two steps forward had reached index 2 before leaving, and reopening the panel does not go back
  // to the first vehicle.
  EXPECT_EQ(shown_model(), 2);
  EXPECT_TRUE(shown("btnPlay"));
}

}  // namespace
}  // namespace skycar::testing
