/*
 * Lets the player browse vehicle models, buy locked ones with coins, earn coins from a rewarded
 * video and choose a vehicle to play. The index i ties this together: it picks the model in
 * CarsList, the price in PricesList and the entry checked in the unlocked list. Coins, unlocked
 * vehicles and the selection live in GameStateHandler; the unlock fields here are copies, read
 * again on each browse. Browsing hides the old model, moves i, shows the new one and lets
 * showNewItem switch between Play and the purchase controls.
 */
#include "frontend/item_selection_main.hpp"

#include "common/visibility.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/main_menu_script.hpp"
#include "frontend/menu_click.hpp"
#include "frontend/rewarded_video.hpp"
#include "frontend/unlocked_items.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/notice_panel.hpp"
#include "state/coin_balance.hpp"
#include "state/game_state_handler.hpp"

namespace skycar {

void ItemSelectionMain::reflect(Reflect<ItemSelectionMain>& r) {
  r.field("i", &ItemSelectionMain::i)
      .field("UnlockItems", &ItemSelectionMain::UnlockItems)
      .field("RewardedCoins", &ItemSelectionMain::RewardedCoins)
      .method("btnNext", &ItemSelectionMain::btnNext)
      .method("btnPrev", &ItemSelectionMain::btnPrev)
      .method("showNewItem", &ItemSelectionMain::showNewItem)
      .method("BtnUnLock", &ItemSelectionMain::BtnUnLock)
      .method("Btnplay", &ItemSelectionMain::Btnplay)
      .method("BtnMianMenu", &ItemSelectionMain::BtnMianMenu)
      .method("BtnRewardedVideo", &ItemSelectionMain::BtnRewardedVideo)
      .method("ShowRewardedAd", &ItemSelectionMain::ShowRewardedAd)
      .method("HandleShowResult", &ItemSelectionMain::HandleShowResult)
      .method("RewardedCoinsSuccess", &ItemSelectionMain::RewardedCoinsSuccess)
      .method("PlaySound", &ItemSelectionMain::PlaySound);
}

GameStateHandler& ItemSelectionMain::state() const {
  return *GameStateHandler::Instance(world());
}

// Back hides every model; coming back shows the one the player left at, as it was shown.
void ItemSelectionMain::on_enable() {
  // An enable that comes before start() is skipped, because start() shows the first model itself.
  if (!started_) return;
  show_model(i, true);
  showNewItem(i);
}

void ItemSelectionMain::start() {
  started_ = true;
  show_model(0, true);
  update_coins();
  srcBtnClick = add_click_source(*this);
  mainMenuScript = world().find_first<MainMenuScript>();
}

void ItemSelectionMain::update() {
  // Polling each frame picks up coins gained outside this panel's own buttons, such as a video
  // reward, without any notification.
  update_coins();
}

void ItemSelectionMain::update_coins() {
  if (ui::Text* label = TotalCoins.get()) label->set_text(std::to_string(state().get_Coins()));
}

void ItemSelectionMain::PlaySound() {
  play_click(srcBtnClick, BtnClickClip);
}

void ItemSelectionMain::show_model(int index, bool shown) {
  // An index outside the list is ignored, so callers may pass i unchecked even when the list is
  // empty.
  if (index >= 0 && index < static_cast<int>(CarsList.size()))
    set_shown(CarsList[static_cast<std::size_t>(index)], shown);
}

void ItemSelectionMain::read_unlocked_items() {
  UnlockItems = state().get_UnlockedItems();
  UnlockedItemsList = split_unlocked_items(UnlockItems);
}

// ---- browsing ----

void ItemSelectionMain::btnNext() {
  read_unlocked_items();
  show_model(i, false);
  // Wraps past the end: with five models, index 4 gives 5 >= 5 and goes to 0. An empty list also
  // gives 0.
  i = i + 1 >= static_cast<int>(CarsList.size()) ? 0 : i + 1;
  show_model(i, true);
  showNewItem(i);
  PlaySound();
}

void ItemSelectionMain::btnPrev() {
  show_model(i, false);
  int last = static_cast<int>(CarsList.size()) - 1;
  // The cap at the last index keeps short lists in range: from the first of three models this goes
  // to 2, from the first of seven to 4.
  i = i == 0 ? std::min(kPreviousOfFirst, last) : i - 1;
  show_model(i, true);
  PlaySound();
  showNewItem(i);
}

void ItemSelectionMain::show_unlocked_display(bool unlocked) {
  set_shown(priceImg, !unlocked);
  set_shown(btnUnloack, !unlocked);
  set_shown(LockImage, !unlocked);
  set_shown(btnPlay, unlocked);
}

void ItemSelectionMain::showNewItem(int index) {
  read_unlocked_items();
  bool unlocked = is_item_unlocked(UnlockedItemsList, index);
  // The price is written only for a locked item that has an entry in PricesList; otherwise the
  // label keeps its old text.
  if (!unlocked && index >= 0 && index < static_cast<int>(PricesList.size()) && Price)
    Price->set_text(std::to_string(PricesList[static_cast<std::size_t>(index)]));
  show_unlocked_display(unlocked);
}

// ---- choosing ----

void ItemSelectionMain::BtnUnLock() {
  // A model without a price entry can't be bought: the press then only refreshes the coin label
  // and clicks.
  if (i >= 0 && i < static_cast<int>(PricesList.size())) {
    int price = PricesList[static_cast<std::size_t>(i)];
    GameStateHandler& s = state();
    int coins = s.get_Coins();  // reloads, so the list below is the stored one too
    // An exact match is enough: 500 coins buy a vehicle priced 500 and leave 0.
    if (coins < price) {
      if (GameObject* message = noMoney.get()) ui::show_notice_for(*this, *message, kNoticeSeconds);
    } else {
      SettingsBatch purchase(world().service<SettingsStore>());  // paid and unlocked, or neither
      s.set_Coins(coins - price);
      // The unlocked list takes the zero-based i, the same numbering showNewItem checks, unlike
      // the selection stored by Btnplay.
      s.set_UnlockedItems(with_unlocked_item(s.get_UnlockedItems(), i));
      show_unlocked_display(true);
    }
  }
  update_coins();
  PlaySound();
}

void ItemSelectionMain::Btnplay() {
  PlaySound();
  set_shown(Itemselection, false);
  set_shown(GameType, true);
  GameStateHandler& s = state();
  // The stored selection counts from one, so the model at index 0 is saved as 1.
  s.set_Itemselected(i + 1);
  world().log().info("Item Selected" + std::to_string(s.get_Itemselected()));
}

void ItemSelectionMain::BtnMianMenu() {
  PlaySound();
  set_shown(MainMenu, true);
  set_shown(Itemselection, false);
  set_shown(mainMenuCar, true);
  // The models are hidden one by one here, while i is kept so that on_enable() can bring back the
  // same one.
  for (const Ref<GameObject>& car : CarsList) set_shown(car, false);
}

// ---- rewarded video ----

void ItemSelectionMain::BtnRewardedVideo() {
  ShowRewardedAd();
  PlaySound();
}

void ItemSelectionMain::ShowRewardedAd() {
  // At most one of the two callbacks belongs to a request. The second skips DataHandler because
  // AppLovin's approval has already gone through it.
  request_rewarded_video(
      *this, [this](sdk::AdShowResult r) { HandleShowResult(r); },
      [this] { RewardedCoinsSuccess(); });
}

void ItemSelectionMain::HandleShowResult(sdk::AdShowResult result) {
  log_rewarded_video_result(world(), result);
  if (result != sdk::AdShowResult::Finished) return;
  DataHandler::RewardedAdWatched(world());
  RewardedCoinsSuccess();
}

void ItemSelectionMain::RewardedCoinsSuccess() {
  world().log().info("Call 3");
  GameStateHandler& s = state();
  // With the default reward of 50, a balance of 200 becomes 250; the label follows on the next
  // update().
  s.set_Coins(add_coins(s.get_Coins(), RewardedCoins));
}

}  // namespace skycar
