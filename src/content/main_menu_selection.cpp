// The selection panels of the main menu: vehicle, game type and level.
#include <string>

#include "content/main_menu_parts.hpp"
#include "frontend/game_type_main.hpp"
#include "frontend/item_selection_main.hpp"
#include "frontend/level_selection.hpp"
#include "frontend/main_menu_script.hpp"
#include "frontend/wings_pose.hpp"
#include "platform/services/config.hpp"
#include "state/scene_names.hpp"

namespace skycar::content {

namespace {

// Component names the buttons carry as text; renaming a component means changing its name here as
// well.
constexpr const char* kItems = "ItemSelectionMain";
constexpr const char* kGameType = "GameTypeMain";
constexpr const char* kLevels = "LevelSelection";

// The bar is centred with a fixed width of 1280, from -640 to 640 around the middle, so it does
// not stretch with a wider parent.
void heading(MainMenuBuild& b, GameObject& panel, const char* text) {
  GameObject& bar =
      b.ui.panel(panel, "titleBar", menu_rect(MenuAnchor::Top, 0, 0, 1280, 96), kMenuBar);
  b.ui.label(bar, "panelTitle", ui::UiRect::fill(), text, 48.f, kMenuGold);
}

// Covers the whole parent and starts hidden; the caller keeps the returned object to show it. Its
// order of 40 is above the 30 that toast() uses, so a message strip still open does not show over
// it.
GameObject& please_wait(MainMenuBuild& b, GameObject& parent, std::string name) {
  GameObject& p =
      b.ui.panel(parent, std::move(name), ui::UiRect::fill(), {0.02f, 0.03f, 0.06f, 0.94f}, false);
  p.get_component<ui::Widget>()->z_order = 40;
  b.ui.label(p, "pleaseWaitText", menu_rect(MenuAnchor::Center, 0, -20, 800, 80), "PLEASE WAIT...",
             56.f, kMenuGold);
  b.ui.label(p, "pleaseWaitHint", menu_rect(MenuAnchor::Center, 0, 50, 800, 40),
             "Get ready: the city needs you", 26.f, kMenuSoftText);
  return p;
}

}  // namespace

// Builds the panel and the 3D stage behind it, and gives ItemSelectionMain a handle to each part
// it has to switch or update. Its GameType link stays unset here, because that panel does not
// exist yet; build_game_type fills it in.
void build_vehicle_selection(MainMenuBuild& b) {
  GameObject& panel = b.ui.group(b.canvas, "ItemSelection", ui::UiRect::fill(), false);
  b.script.ItemSelection = panel;
  auto& items = panel.add_component<ItemSelectionMain>();
  items.Itemselection = panel;
  items.MainMenu = b.script.MainMenu;
  items.mainMenuCar = b.script.mainMenuCar;
  items.BtnClickClip = b.click;
  // Without the key in menu.json the component keeps its own default. The reward button below
  // prints this value, so it has to be settled first.
  items.RewardedCoins = b.numbers.rewarded_coins.value_or(items.RewardedCoins);

  GameObject& stage = b.world.create_object("PointPosition");
  // The stage takes the place of the main menu car's parent, so the selection models stand where
  // the showcase car does. The car must be set already and must have a parent, since the position
  // is read through both.
  stage.transform().set_position(b.script.mainMenuCar->transform().parent()->position());
  stage.add_component<ShowcaseTurntable>();
  items.PointPosition = stage;
  items.CarsList = build_selection_models(b.world, stage, b.vehicles);
  // Prices are added in the order of vehicles.json, the same list the models are built from, so
  // one index serves both PricesList and CarsList. A vehicle without a price throws.
  for (const auto& v : b.vehicles) items.PricesList.push_back(v.at("price").get<int>());

  heading(b, panel, "SELECT YOUR CAR");
  items.TotalCoins = coin_box(b, panel, "coinsBox", "TotalCoins",
                              menu_rect(MenuAnchor::TopRight, 30, 20, 220, 56));
  menu_button(b, panel, "btnPrev", menu_rect(MenuAnchor::Left, 60, 0, 96, 120), "<", kItems,
              "btnPrev");
  menu_button(b, panel, "btnNext", menu_rect(MenuAnchor::Right, 60, 0, 96, 120), ">", kItems,
              "btnNext");

  // Above the bottom strip where banner ads sit, as the buttons beside it are.
  items.btnPlay = menu_button(b, panel, "btnPlay", menu_rect(MenuAnchor::Bottom, 0, 64, 300, 84),
                              "PLAY", kItems, "Btnplay", kMenuGreen)
                      .game_object();
  // It has exactly the rectangle of btnPlay, so only one of the two should be active at a time.
  // PLAY is the one showing at first; menu_button makes active buttons, hence the separate call
  // that hides this one.
  auto& unlock = menu_button(b, panel, "btnUnloack", menu_rect(MenuAnchor::Bottom, 0, 64, 300, 84),
                             "UNLOCK", kItems, "BtnUnLock", {0.9f, 0.6f, 0.1f, 1.f});
  unlock.game_object().set_active(false);
  items.btnUnloack = unlock.game_object();

  // Under the lock sign, clear of the turning car and its wheels.
  GameObject& price =
      b.ui.panel(panel, "priceImg", menu_rect(MenuAnchor::Top, 0, 196, 240, 56), kMenuBar, false);
  b.ui.coin(price, "priceCoin", ui::UiRect::pixels(14, 10, 36, 36), kMenuGold);
  items.Price = b.ui.label(price, "Price", ui::UiRect::pixels(60, 6, 170, 44), "0", 32.f, kMenuGold,
                           ui::TextAlign::Left);
  items.priceImg = price;

  // The sign spans 130 to 186 from the top and the price box starts at 196, which leaves 10
  // between them. Moving one means moving the other.
  GameObject& lock = b.ui.panel(panel, "LockImage", menu_rect(MenuAnchor::Top, 0, 130, 220, 56),
                                {0.6f, 0.1f, 0.1f, 0.85f}, false);
  b.ui.label(lock, "lockText", ui::UiRect::fill(), "LOCKED", 32.f);
  items.LockImage = lock;

  // Built from the component's own value, so the label and RewardedCoins agree: 500 reads "+500
  // COINS: WATCH VIDEO".
  std::string reward = std::to_string(items.RewardedCoins);
  reward.insert(reward.begin(), '+');  // "+" + string trips a false -Wrestrict in g++ 12
  menu_button(b, panel, "BtnRewardedVideo", menu_rect(MenuAnchor::BottomRight, 40, 71, 280, 70),
              reward + " COINS: WATCH VIDEO", kItems, "BtnRewardedVideo",
              {0.55f, 0.25f, 0.75f, 1.f});
  menu_button(b, panel, "BtnMianMenu", menu_rect(MenuAnchor::BottomLeft, 40, 71, 200, 70), "BACK",
              kItems, "BtnMianMenu", kMenuGrey);
  // PLAY and UNLOCK reach 64 + 84 = 148 above the bottom edge, so the strip starts at 150 to clear
  // them; the default of 120 would overlap.
  items.noMoney =
      toast(b, panel, "noMoney", "Not enough coins! Win missions or watch videos.", 150.f);
}

// Links the vehicle and game type panels in both directions. It must run after
// build_vehicle_selection: before it, script.ItemSelection is empty and the check below would skip
// the link back without an error.
void build_game_type(MainMenuBuild& b) {
  GameObject& panel = b.ui.group(b.canvas, "GameType", ui::UiRect::fill(), false);
  b.script.GameType = panel;
  auto& type = panel.add_component<GameTypeMain>();
  type.GameTypePanel = panel;
  type.ItemSelectionPanel = b.script.ItemSelection;
  type.FreeModeScene = SceneNames::of(b.world).free_mode;
  if (GameObject* items = b.script.ItemSelection.get())
    if (auto* selection = items->get_component<ItemSelectionMain>()) selection->GameType = panel;

  heading(b, panel, "SELECT MODE");
  // With centres at -250 and 250 and a width of 420, the two cards span -460 to -40 and 40 to 460,
  // so 80 stays free between them.
  GameObject& challenge = b.ui.panel(panel, "challengeCard",
                                     menu_rect(MenuAnchor::Center, -250, 20, 420, 380), kMenuCard);
  b.ui.label(challenge, "challengeTitle", ui::UiRect::pixels(10, 30, 400, 50), "CHALLENGE", 42.f,
             kMenuGold);
  b.ui.label(challenge, "challengeText", ui::UiRect::pixels(20, 100, 380, 80),
             std::to_string(b.level_count) + " missions across the city", 24.f, kMenuSoftText);
  menu_button(b, challenge, "BtnChallengeMode", ui::UiRect::pixels(60, 270, 300, 76), "PLAY",
              kGameType, "BtnChallengeMode", kMenuGreen);

  GameObject& free =
      b.ui.panel(panel, "freeCard", menu_rect(MenuAnchor::Center, 250, 20, 420, 380), kMenuCard);
  b.ui.label(free, "freeTitle", ui::UiRect::pixels(10, 30, 400, 50), "FREE MODE", 42.f, kMenuGold);
  b.ui.label(free, "freeText", ui::UiRect::pixels(20, 100, 380, 80),
             "Fly free and fight against the clock", 24.f, kMenuSoftText);
  type.btnFreeMode = menu_button(b, free, "btnFreeMode", ui::UiRect::pixels(60, 270, 300, 76),
                                 "PLAY", kGameType, "BtnFreeMode", kMenuGreen)
                         .game_object();
  // Shares its row with btnFreeMode and overlaps it, 30 to 390 against 60 to 360. Both are active
  // when built, so GameTypeMain gets both handles and the choice between them is left to it.
  type.btnFreeModeVideo = menu_button(b, free, "btnFreeModeVideo",
                                      ui::UiRect::pixels(30, 270, 360, 76), "WATCH VIDEO TO UNLOCK",
                                      kGameType, "BtnFreeModeVideo", {0.55f, 0.25f, 0.75f, 1.f})
                              .game_object();
  menu_button(b, panel, "BtnBack", menu_rect(MenuAnchor::BottomLeft, 40, 71, 200, 70), "BACK",
              kGameType, "BtnBack", kMenuGrey);
  type.PleasewaitPanel = please_wait(b, panel, "PleasewaitPanel");
}

namespace {

// A green tick in the top corner of a won level's tile, hidden until the level is won.
GameObject& won_mark(MainMenuBuild& b, GameObject& tile, std::string name, float cell) {
  constexpr float kSide = 38.f;
  // For a cell of 128 the mark starts at 128 - 38 - 6 = 84 and ends at 122, 6 from the right edge
  // and 6 from the top. As a child of the tile it is laid out in the tile's own coordinates.
  GameObject& mark =
      b.ui.panel(tile, std::move(name), ui::UiRect::pixels(cell - kSide - 6.f, 6.f, kSide, kSide),
                 {0.16f, 0.7f, 0.32f, 1.f}, /*active=*/false);
  b.ui.label(mark, "doneTick", ui::UiRect::fill(), "\u2713", 30.f);
  return mark;
}

}  // namespace

// Fills three parallel lists, BtnLevels, BtnDone and BtnLocked, with one entry each per level. The
// lists count from 0 but the buttons pass level numbers from 1, so entry i belongs to level i + 1.
void build_level_selection(MainMenuBuild& b) {
  GameObject& panel = b.ui.group(b.canvas, "LevelSelection", ui::UiRect::fill(), false);
  b.script.LevelSelection = panel;
  auto& levels = panel.add_component<LevelSelection>();
  levels.levelSelectionPannel = panel;
  levels.GameTypePannel = b.script.GameType;
  levels.BtnClickClip = b.click;
  levels.LevelBasedScene = SceneNames::of(b.world).gameplay;
  levels.pleaseWaitSeconds = b.numbers.please_wait_seconds.value_or(levels.pleaseWaitSeconds);
  // Completes the link from the game type panel, which was built before this one. The component is
  // used unchecked, so whatever stands in script.GameType must carry a GameTypeMain.
  if (GameObject* type = b.script.GameType.get())
    type->get_component<GameTypeMain>()->LeveSelectionPanel = panel;

  heading(b, panel, "SELECT LEVEL");
  constexpr int kColumns = 8;
  constexpr float kCell = 128.f, kGap = 18.f;
  // Rounds up, so a part-filled row counts: 16 levels give 23 / 8 = 2 rows and 20 give 27 / 8 = 3.
  // The grid is centred by its full size, without the gap after the last cell: 8 * 146 - 18 = 1150
  // wide, and 420 high for 3 rows.
  int rows = (b.level_count + kColumns - 1) / kColumns;
  GameObject& grid =
      b.ui.group(panel, "levelGrid",
                 menu_rect(MenuAnchor::Center, 0, 10, kColumns * (kCell + kGap) - kGap,
                           static_cast<float>(rows) * (kCell + kGap) - kGap));
  for (int n = 1; n <= b.level_count; ++n) {
    std::string num = std::to_string(n);
    // The level number is made zero-based first: level 8 ends the first row at x 1022, and level
    // 10 lands in column 1 of row 1, at 146, 146.
    float x = static_cast<float>((n - 1) % kColumns) * (kCell + kGap);
    float y = static_cast<float>((n - 1) / kColumns) * (kCell + kGap);
    auto& button = menu_button(b, grid, "BtnLevel" + num, ui::UiRect::pixels(x, y, kCell, kCell),
                               num, kLevels, "SelectLevelPress", kButtonColor, n);
    levels.BtnLevels.emplace_back(button.game_object());
    levels.BtnDone.emplace_back(won_mark(b, button.game_object(), "BtnDone" + num, kCell));
    // The overlay covers its level's button and shows the number dimmed under the lock.
    auto& lock = menu_button(b, grid, "BtnLocked" + num, ui::UiRect::pixels(x, y, kCell, kCell), "",
                             kLevels, "btnLocked", {0.1f, 0.1f, 0.14f, 0.95f});
    // The lock is a sibling of the level button in the same rectangle, not its child, so the
    // raised order is what puts it in front.
    lock.z_order = 1;
    b.ui.label(lock.game_object(), "lockedCaption", ui::UiRect::pixels(0, 6, kCell, 24), "LOCKED",
               18.f, kDangerColor);
    b.ui.label(lock.game_object(), "lockedNumber", ui::UiRect::pixels(0, 30, kCell, 52), num, 40.f,
               kMenuGrey);
    // As a child of the lock it disappears together with it. It passes the level number, while the
    // lock's own button passes nothing.
    menu_button(b, lock.game_object(), "BtnVideo" + num, ui::UiRect::pixels(10, 86, kCell - 20, 34),
                "UNLOCK: AD", kLevels, "VideoWatched", {0.55f, 0.25f, 0.75f, 1.f}, n);
    levels.BtnLocked.emplace_back(lock.game_object());
  }
  menu_button(b, panel, "btn_back", menu_rect(MenuAnchor::BottomLeft, 40, 71, 200, 70), "BACK",
              kLevels, "btn_back", kMenuGrey);
  levels.MessagePannel = toast(b, panel, "MessagePannel",
                               "Level locked! Win the levels before it or watch a video.", 150.f);
  levels.pleaseWaitPannel = please_wait(b, panel, "pleaseWaitPannel");
}

}  // namespace skycar::content
