// The main menu's own panels: the menu itself, the help pages, the exit and rate prompts, the
// no-internet notice and the coin store.
#include <initializer_list>
#include <string>

#include "common/key_hint_text.hpp"
#include "content/main_menu_parts.hpp"
#include "frontend/main_menu_script.hpp"
#include "frontend/sound_manager.hpp"
#include "frontend/watch_video_store.hpp"

namespace skycar::content {

namespace {

// Buttons name their handler's class and operation as text. The compiler does not check these
// strings, so renaming a handler means changing them here too.
constexpr const char* kMenu = "MainMenuScript";
constexpr const char* kStore = "WatchVideoStore";

// The subtitle ends at y 112 + 36 = 148, which leaves room for the OPTIONS button that
// build_main_panel puts at y 160.
void title(MainMenuBuild& b, GameObject& parent) {
  b.ui.label(parent, "gameTitle", menu_rect(MenuAnchor::TopLeft, 40, 28, 560, 90), "SKYCAR", 84.f,
             kMenuGold, ui::TextAlign::Left);
  b.ui.label(parent, "gameSubtitle", menu_rect(MenuAnchor::TopLeft, 44, 112, 560, 36),
             "FLYING CAR CITY WARS", 28.f, ui::kWhite, ui::TextAlign::Left);
}

// One row of the main menu's button column. The class and operation say what a click calls.
struct MenuEntry {
  const char* name;
  const char* label;
  const char* class_name;
  const char* operation;
  ui::Color color;
  // Null means the operation gets an empty Value; otherwise the text is passed as its argument.
  const char* arg = nullptr;
};

// Builds one help page that fills the area and hands it to the script through `field`. Lines are
// 42 apart from y 80, so the seventh starts at 332 and ends at 366. In the 420 high area of the
// help screen an eighth would still fit, and a ninth would run out of it.
void page(MainMenuBuild& b, GameObject& area, const char* name, const char* heading,
          std::initializer_list<const char*> lines, bool shown, Ref<GameObject>& field) {
  GameObject& p = b.ui.group(area, name, ui::UiRect::fill(), shown);
  b.ui.label(p, "pageHeading", ui::UiRect::pixels(30, 18, 900, 44), heading, 32.f, kMenuGold,
             ui::TextAlign::Left);
  float y = 80.f;
  int n = 0;
  for (const char* line : lines) {
    // Only lines with a brace get a KeyHintText, which keeps the line with its placeholders. Other
    // lines stay plain labels.
    ui::Text& text =
        b.ui.label(p, "pageLine" + std::to_string(n++), ui::UiRect::pixels(40, y, 900, 34), line,
                   24.f, kMenuSoftText, ui::TextAlign::Left);
    // Keys are named as bound now.
    if (std::string_view(line).find('{') != std::string_view::npos)
      text.game_object().add_component<KeyHintText>().authored = line;
    y += 42.f;
  }
  field = p;
}

}  // namespace

// Has to run before build_coin_store, which copies the script's MainMenu reference into the store.
void build_main_panel(MainMenuBuild& b) {
  MainMenuScript& s = b.script;
  GameObject& panel = b.ui.group(b.canvas, "MainMenu", ui::UiRect::fill());
  s.MainMenu = panel;
  title(b, panel);
  s.TotalCoins = coin_box(b, panel, "coinsBox", "TotalCoins",
                          menu_rect(MenuAnchor::TopRight, 30, 28, 220, 56));

  // The order of the rows is the order on screen, from top to bottom. FREE COINS goes to the
  // store's BtnClick, an operation that several buttons share, so its argument tells which one was
  // clicked.
  const MenuEntry entries[] = {
      {"btn_Play", "PLAY", kMenu, "btn_Play", kMenuGreen},
      {"BtnWatchVideoPannel",
       "FREE COINS",
       kStore,
       "BtnClick",
       {0.9f, 0.6f, 0.1f, 1.f},
       "BtnWatchVideoPannel"},
      {"btn_help", "HOW TO PLAY", kMenu, "btn_help", kButtonColor},
      {"btn_More_Fun", "MORE GAMES", kMenu, "btn_More_Fun", kButtonColor},
      {"BtnRateUs", "RATE US", kMenu, "btn_Rate_Us", kButtonColor},
      {"btn_Exit", "EXIT", kMenu, "btn_Exit", kDangerColor},
  };
  float y = 150.f;
  for (const MenuEntry& e : entries) {
    // The std::string makes this compare text; two const char pointers would compare addresses.
    // PLAY is taller, so the rows start at 150, then 150 + 92 + 14 = 256, and from there every 62
    // + 14 = 76.
    float h = e.operation == std::string("btn_Play") ? 92.f : 62.f;
    auto& button = menu_button(b, panel, e.name, menu_rect(MenuAnchor::TopRight, 40, y, 300, h),
                               e.label, e.class_name, e.operation, e.color,
                               e.arg ? Value(std::string(e.arg)) : Value{});
    // The rate button is the one entry of this column that the script keeps a reference to.
    if (e.name == std::string("BtnRateUs")) s.BtnRateUs = button.game_object();
    y += h + 14.f;
  }
  // Above the bottom strip where banner ads sit.
  b.script.soundOnButton =
      menu_button(b, panel, "SoundsOn", menu_rect(MenuAnchor::BottomLeft, 30, 60, 150, 54),
                  "SOUND ON", kMenu, "SoundsOn", kMenuGrey);
  b.script.soundOffButton =
      menu_button(b, panel, "SoundsOff", menu_rect(MenuAnchor::BottomLeft, 194, 60, 150, 54),
                  "SOUND OFF", kMenu, "SoundsOff", kMenuGrey);
  menu_button(b, panel, "get_Free_Games", menu_rect(MenuAnchor::BottomLeft, 358, 60, 190, 54),
              "FREE GAMES", kMenu, "get_Free_Games", {0.55f, 0.25f, 0.75f, 1.f});
  // Under the title: the bottom row holds the promoted game and the banner.
  menu_button(b, panel, "btnOptions", menu_rect(MenuAnchor::TopLeft, 44, 160, 200, 54), "OPTIONS",
              "OptionsPanel", "Open", kMenuGrey);
}

// Three tabs above one shared area that holds three pages. The script gets references to the tabs,
// the pages and the screen itself, and the tabs call it by operation name.
void build_help_screen(MainMenuBuild& b) {
  MainMenuScript& s = b.script;
  GameObject& screen =
      b.ui.panel(b.canvas, "helpScreenPanel", ui::UiRect::fill(), kMenuCard, false);
  s.helpScreenPanel = screen;
  b.ui.label(screen, "helpTitle", menu_rect(MenuAnchor::Top, 0, 24, 600, 64), "HOW TO PLAY", 52.f,
             kMenuGold);
  // The tabs are 230 wide and 250 apart around the middle, which leaves gaps of 20.
  s.helpRobotTab =
      menu_button(b, screen, "btnHelp_Robot", menu_rect(MenuAnchor::Top, -250, 104, 230, 56),
                  "ENEMIES", kMenu, "btnHelp_Robot");
  s.helpCarTab = menu_button(b, screen, "btnHelp_Car", menu_rect(MenuAnchor::Top, 0, 104, 230, 56),
                             "DRIVING", kMenu, "btnHelp_Car");
  s.helpFlyTab =
      menu_button(b, screen, "btnHelp_Fly", menu_rect(MenuAnchor::Top, 250, 104, 230, 56), "FLYING",
                  kMenu, "btnHelp_Fly");
  GameObject& area =
      b.ui.panel(screen, "helpPages", menu_rect(MenuAnchor::Top, 0, 180, 1000, 420), kMenuBar);
  // The first page starts shown and the other two hidden. They fill the same area, so two shown
  // together would be drawn over each other.
  page(b, area, "Help_Robo", "Enemies",
       {"Robots walk the streets and shoot at everything in sight.",
        "Enemy cars and enemy flying cars hunt you down in the air.",
        "Each mission tells you what to destroy or where to go.",
        "Turn into the flying car and attack from above.",
        "Missiles hit hard and explode; bullets are quick."},
       true, s.Help_Robo);
  // Names in braces stand for actions whose keys can be rebound. Space and F11 are written as
  // plain text and have to be edited here if those keys ever change.
  page(
      b, area, "Help_Car", "Driving the car",
      {"{up}: accelerate      {down}: brake", "{left}, {right}: steer      {reverse}: reverse",
       "{speed}: speed boost      Space: handbrake",
       "{bullet}: fire bullets      {missile}: fire a missile",
       "{transform}: transform into the flying car", "{reset_vehicle}: reset the car onto a street",
       "{pause}: pause      F11: full screen      {screenshot}: screenshot"},
      false, s.Help_Car);
  page(b, area, "Help_Fly", "Flying the car",
       {"{up}: fly up      {down}: fly down", "{left}, {right}: turn      {reverse}: reverse",
        "{speed}: speed up", "{missile}: fire a missile      {bullet}: fire bullets",
        "Fly into a change-car point to turn back into the car",
        "{reset_vehicle}: reset the flying car over a street",
        "{pause}: pause      F11: full screen      {screenshot}: screenshot"},
       false, s.Help_Fly);
  menu_button(b, screen, "help_Back", menu_rect(MenuAnchor::BottomLeft, 40, 30, 200, 60), "BACK",
              kMenu, "help_Back", kMenuGrey);
}

// dialog() returns the card that takes the buttons and hands back the whole panel through its last
// argument. The script keeps the panel, so that card and surroundings can be switched together.
void build_prompts(MainMenuBuild& b) {
  MainMenuScript& s = b.script;
  GameObject* panel = nullptr;
  GameObject& exit_card =
      dialog(b, "exit_Panel", "EXIT GAME?", "Are you sure you want to quit?", panel);
  // Stored before the next dialog() call, which reuses the same pointer for the rate prompt.
  s.exit_Panel = *panel;
  menu_button(b, exit_card, "btn_Exit_Yes", ui::UiRect::pixels(60, 210, 200, 62), "YES", kMenu,
              "btn_Exit_Yes", kDangerColor);
  menu_button(b, exit_card, "btn_Exit_No", ui::UiRect::pixels(300, 210, 200, 62), "NO", kMenu,
              "btn_Exit_No", kMenuGreen);

  GameObject& rate_card = dialog(b, "rate_Us_Panel", "ENJOYING SKYCAR?",
                                 "Rate us on the store and help us build more missions!", panel);
  s.rate_Us_Panel = *panel;
  menu_button(b, rate_card, "btn_rate_yes", ui::UiRect::pixels(60, 210, 200, 62), "RATE NOW", kMenu,
              "btn_rate_yes", kMenuGreen);
  menu_button(b, rate_card, "btn_rate_no", ui::UiRect::pixels(300, 210, 200, 62), "LATER", kMenu,
              "btn_rate_no", kMenuGrey);

  s.NoInternetConnect = toast(b, b.canvas, "NoInternetConnect", "No internet connection");
}

// The store component sits on an object of its own rather than on the panel, so switching the
// panel on and off leaves the component's object as it is.
void build_coin_store(MainMenuBuild& b) {
  GameObject& host = b.world.create_object("WatchVideoStore");
  auto& store = host.add_component<WatchVideoStore>();
  GameObject& panel = b.ui.panel(b.canvas, "StorePanel", ui::UiRect::fill(), kMenuCard, false);
  b.script.StorePanel = panel;
  store.videoStore = panel;
  // Copies the reference as it is now, so the main panel must have been built before.
  store.mainPannel = b.script.MainMenu;
  // Looked up once, at build time: a SoundManager created after this call would not be found by
  // it.
  store.soundmanager = b.world.find_first<SoundManager>();

  b.ui.label(panel, "storeTitle", menu_rect(MenuAnchor::Top, 0, 26, 700, 64), "FREE COINS", 56.f,
             kMenuGold);
  b.ui.label(panel, "storeSubtitle", menu_rect(MenuAnchor::Top, 0, 92, 900, 34),
             "Watch videos to fill a slot and collect its coins", 24.f, kMenuSoftText);
  store.money =
      coin_box(b, panel, "moneyBox", "money", menu_rect(MenuAnchor::TopRight, 30, 28, 220, 56));

  const auto& slots = b.numbers.coin_slots;
  float width = 300.f, gap = 40.f;
  // The x of the first card's middle, chosen so that the row is centred. With three slots the row
  // is 3 * 340 - 40 = 980 wide, so the first is at -490 + 150 = -340 and the others at 0 and 340.
  // A single slot gives 0.
  float left = -(static_cast<float>(slots.size()) * (width + gap) - gap) / 2.f + width / 2.f;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    std::string n = std::to_string(k);
    // The store's lists run in parallel: each pass adds one entry to the video counts, the rewards
    // and the three text lists, so index k means the same slot in all of them. Skipping an entry
    // in one list would shift the later slots.
    store.numberOfvideo.push_back(slots[k].videos);
    store.watchVideoReward.push_back(slots[k].coins);
    GameObject& card = b.ui.panel(
        panel, "slot" + n,
        menu_rect(MenuAnchor::Center, left + static_cast<float>(k) * (width + gap), 20, width, 340),
        kMenuBar);
    // Created empty, and the two counters below as "0"; the real numbers are not written here.
    store.rewardTextWatchVideo.push_back(b.ui.label(card, "rewardTextWatchVideo" + n,
                                                    ui::UiRect::pixels(10, 24, 280, 50), "", 36.f,
                                                    kMenuGold));
    b.ui.label(card, "slotCaption" + n, ui::UiRect::pixels(10, 100, 280, 30), "videos watched",
               22.f, kMenuSoftText);
    // The watched count is right-aligned up to x 130, the slash takes 130 to 170 and the total is
    // left-aligned from 170. Both numbers therefore stay next to the slash however many digits
    // they have.
    store.watchedVideosCountText.push_back(b.ui.label(card, "watchedVideosCountText" + n,
                                                      ui::UiRect::pixels(40, 140, 90, 60), "0",
                                                      48.f, ui::kWhite, ui::TextAlign::Right));
    b.ui.label(card, "slotOf" + n, ui::UiRect::pixels(130, 140, 40, 60), "/", 48.f, kMenuSoftText);
    store.TotalWatchVideoText.push_back(b.ui.label(card, "TotalWatchVideoText" + n,
                                                   ui::UiRect::pixels(170, 140, 90, 60), "0", 48.f,
                                                   ui::kWhite, ui::TextAlign::Left));
    // Passes the slot's index as an int, the same k that orders the store's lists.
    menu_button(b, card, "WatchVideo" + n, ui::UiRect::pixels(30, 250, 240, 66), "WATCH VIDEO",
                kStore, "WatchVideoBtnClicked", kMenuGreen, static_cast<int>(k));
  }
  // Shares BtnClick with the FREE COINS entry and the error card's OK button; the text argument
  // tells them apart.
  menu_button(b, panel, "btnCancel", menu_rect(MenuAnchor::BottomLeft, 40, 30, 200, 60), "BACK",
              kStore, "BtnClick", kMenuGrey, std::string("btnCancel"));

  // A child of the store panel, so it cannot show while the store is hidden. It fills the whole
  // panel behind its card.
  GameObject& error = b.ui.panel(panel, "erroPanel", ui::UiRect::fill(), kMenuBackdrop, false);
  // Raises the notice over its siblings, the slot cards and the BACK button.
  error.get_component<ui::Widget>()->z_order = 20;
  GameObject& card =
      b.ui.panel(error, "errorCard", menu_rect(MenuAnchor::Center, 0, 0, 560, 260), kMenuCard);
  b.ui.label(card, "errorTitle", ui::UiRect::pixels(20, 24, 520, 50), "NO INTERNET", 38.f,
             kDangerColor);
  b.ui.label(card, "errorMessage", ui::UiRect::pixels(30, 84, 500, 60),
             "Connect to the internet to watch videos.", 24.f, kMenuSoftText);
  menu_button(b, card, "btnErrorOk", ui::UiRect::pixels(180, 170, 200, 60), "OK", kStore,
              "BtnClick", kButtonColor, std::string("btnErrorOk"));
  store.erroPanel = error;
}

}  // namespace skycar::content
