/*
 * Builds the on-screen interface of a gameplay scene: the HUD, the touch controls of both vehicle
 * forms, the dialogs and, in a second call, the tutorial hints. build_gameplay_ui hands references
 * out in two ways: the registry's UIContainer takes panels and texts for the game to work with,
 * and the returned GameplayScreens goes to the scene builder, which passes it on to the boundary,
 * the missile lock, the objective marker and the touch layer. Buttons reach their handlers by
 * class and operation name, so renaming an operation means changing it here too.
 * build_tutorial_panels has to run later, because it finds buttons and warnings by the object
 * names given here and needs a TutorialHandler that already exists.
 */
#include "content/gameplay_ui.hpp"

#include <optional>
#include <string>
#include <utility>

#include "content/ui_builder.hpp"
#include "gameplay/health_bar_alarm.hpp"
#include "gameplay/newest_on_top.hpp"
#include "gameplay/objective_marker.hpp"
#include "gameplay/speedometer.hpp"
#include "gameplay/tip_placement.hpp"
#include "gameplay/tutorial_handler.hpp"
#include "platform/input/control_names.hpp"
#include "platform/input/input_query.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/ui/touch_only.hpp"
#include "platform/ui/ui_query.hpp"
#include "platform/world/audio_source.hpp"
#include "state/game_objects_container.hpp"

namespace skycar::content {

namespace {

// Class names for bind_by_class. The scene creates the objects carrying these components after
// this interface is built, so a button has to name its target instead of holding a reference to
// it.
constexpr const char* kGame = "GamePlayController";
constexpr const char* kFlight = "FlyingCarController";
constexpr const char* kTutorial = "TutorialHandler";

// The fourth number is opacity. HUD boxes and the kControl, kFireControl and kBoostControl buttons
// stay well below 1 so that the scene shows through them.
constexpr ui::Color kHudBox{0.03f, 0.05f, 0.1f, 0.62f};
constexpr ui::Color kBackdrop{0.f, 0.f, 0.f, 0.6f};
constexpr ui::Color kGold{1.f, 0.82f, 0.2f, 1.f};
constexpr ui::Color kGreen{0.16f, 0.7f, 0.32f, 1.f};
constexpr ui::Color kGrey{0.32f, 0.35f, 0.42f, 1.f};
constexpr ui::Color kSoftText{0.8f, 0.85f, 0.92f, 1.f};
constexpr ui::Color kControl{0.1f, 0.14f, 0.22f, 0.55f};
constexpr ui::Color kFireControl{0.75f, 0.18f, 0.12f, 0.7f};
constexpr ui::Color kBoostControl{0.95f, 0.6f, 0.08f, 0.7f};

// Anchored boxes keep their corner of the screen on any window shape.
enum class Anchor { TopLeft, Top, TopRight, BottomLeft, Bottom, BottomRight };

// Both anchor points of the result are the same, so the box keeps its size w by h and only moves
// with its corner or edge. For example TopRight with x 100, y 14, w 220, h 52 gives offsets from
// (-320, 14) to (-100, 66), measured from the top-right corner.
ui::UiRect anchored(Anchor a, float x, float y, float w, float h) {
  float ax = (a == Anchor::TopLeft || a == Anchor::BottomLeft) ? 0.f
             : (a == Anchor::Top || a == Anchor::Bottom)       ? 0.5f
                                                               : 1.f;
  float ay = (a == Anchor::TopLeft || a == Anchor::Top || a == Anchor::TopRight) ? 0.f : 1.f;
  // x and y measure inwards from the anchored edges; centred boxes are offset from the middle.
  float left = ax == 0.f ? x : ax == 1.f ? -x - w : x - w / 2.f;
  // There is no vertical middle: y counts down from the top edge or up from the bottom edge. A
  // Bottom box with y 30 and h 100 runs from -130 to -30.
  float top = ay == 0.f ? y : -y - h;
  // Order of the four pairs: minimum anchor, maximum anchor, minimum offset, maximum offset.
  return {{ax, ay}, {ax, ay}, {left, top}, {left + w, top + h}};
}

// Buttons of the gameplay controller click first, then do their work, so the click is heard
// even when the work switches scenes.
ui::Button& game_button(UiBuilder& ui, GameObject& parent, std::string name, ui::UiRect rect,
                        std::string label, std::string operation, ui::Color color = kButtonColor,
                        const char* class_name = kGame) {
  // class_name applies to the operation only. The click sound goes to the gameplay controller even
  // when another component, such as VehicleReset, does the work.
  ui::Button& b = ui.button(parent, std::move(name), rect, std::move(label), kGame, "");
  b.color = color;
  b.bind_by_class(kGame, "PlaySound", 0);
  b.bind_by_class(class_name, std::move(operation));
  return b;
}

// A held button without handlers of its own. The caller uses the returned reference to set
// key_name or input_name, which is what makes the button act.
input::HoldButton& hold(UiBuilder& ui, GameObject& parent, std::string name, ui::UiRect rect,
                        std::string label, ui::Color color) {
  input::HoldButton& b =
      ui.hold_button(parent, std::move(name), rect, std::move(label), "", "", "");
  b.color = color;
  return b;
}

// ---- HUD ----

void health_bar(UiBuilder& ui, GameObject& hud, UIContainer& u, float health_max) {
  GameObject& box = ui.panel(hud, "healthBox", anchored(Anchor::TopLeft, 16, 14, 360, 52), kHudBox);
  ui.label(box, "healthCaption", ui::UiRect::pixels(10, 6, 56, 40), "HP", 28.f, kDangerColor);
  // The range ends at the selected vehicle's hit points, so a full bar means full health for
  // whichever vehicle is played. The player can't drag it; it is display only.
  ui::Slider& slider =
      ui.slider(box, "playerHealthSlider", ui::UiRect::pixels(66, 14, 280, 24), 0.f, health_max);
  slider.set_whole_numbers(true);
  slider.interactable = false;
  slider.fill_color = {0.2f, 0.85f, 0.3f, 1.f};
  slider.background = {0.25f, 0.05f, 0.05f, 0.9f};
  // health_alarm is called with this slider straight afterwards, so it must be set here first.
  u.playerHealthSlider = slider;
}

// The bar flashes on a hit; low health pulses it red, shows a warning and beeps once.
void health_alarm(UiBuilder& ui, GameObject& hud, ui::Slider& bar) {
  GameObject& warning = ui.panel(hud, "lowHealthWarning", anchored(Anchor::Top, 0, 96, 300, 44),
                                 {0.45f, 0.02f, 0.02f, 0.85f}, /*active=*/false);
  ui.label(warning, "lowHealthText", ui::UiRect::fill(), "LOW HEALTH", 28.f, ui::kWhite,
           ui::TextAlign::Center);
  // The alarm and its audio source sit on the box around the bar, so the slider must have a parent
  // object; it is dereferenced without a check.
  GameObject& box = *bar.game_object().parent();
  auto& alarm = box.add_component<HealthBarAlarm>();
  alarm.bar = bar;
  // Copies the colour the bar has now as the one to return to, so health_bar must have set
  // fill_color before this runs.
  alarm.healthy = bar.fill_color;
  alarm.warning = warning;
  alarm.source = box.add_component<AudioSource>();
  alarm.warningClip =
      AudioClip::sequence("lowHealth", {AudioClip::tone("lowHealthBeep", 880.f, 0.12f, 0.5f),
                                        AudioClip::silent("lowHealthGap", 0.08f),
                                        AudioClip::tone("lowHealthBeep", 660.f, 0.16f, 0.5f)});
}

// Under the minimap: how fast the vehicle goes.
void speed_box(UiBuilder& ui, GameObject& hud) {
  // On a 1280 by 720 screen the map camera's picture ends at 76 + 190 = 266, so a top of 274
  // leaves a gap of 8. Left edge and width match the minimap's 16 and 230; move them together.
  GameObject& box = ui.panel(hud, "speedBox", anchored(Anchor::TopLeft, 16, 274, 230, 48), kHudBox);
  ui.label(box, "speedCaption", ui::UiRect::pixels(12, 0, 90, 48), "SPEED", 20.f, kSoftText,
           ui::TextAlign::Left);
  auto& meter = box.add_component<Speedometer>();
  meter.label = ui.label(box, "speedText", ui::UiRect::pixels(90, 0, 128, 48), "0 km/h", 28.f,
                         ui::kWhite, ui::TextAlign::Right);
}

// The left edge of 392 is the health box's 16 + 360 plus a gap of 16, so widening the health box
// means moving this one.
void clock(UiBuilder& ui, GameObject& hud, GameObjectsContainer& registry) {
  // Beside the health bar: the middle of the top edge is where an enemy ahead appears.
  GameObject& box = ui.panel(hud, "timeBox", anchored(Anchor::TopLeft, 392, 14, 150, 52), kHudBox);
  registry.timeText = ui.label(box, "timeText", ui::UiRect::fill(), "00:00", 36.f, ui::kWhite,
                               ui::TextAlign::Center);
}

void score_boxes(UiBuilder& ui, GameObject& hud, UIContainer& u) {
  // The 100 from the right edge keeps clear of the pause and reset buttons, which take up 16 to
  // 88.
  GameObject& coins =
      ui.panel(hud, "coinBox", anchored(Anchor::TopRight, 100, 14, 220, 52), kHudBox);
  ui.coin(coins, "coinIcon", ui::UiRect::pixels(12, 10, 32, 32), kGold);
  u.totalCoins = ui.label(coins, "totalCoins", ui::UiRect::pixels(52, 0, 156, 52), "0", 32.f, kGold,
                          ui::TextAlign::Right);

  // The scene builder finds this box by the name "killBox" and hides it on levels without an enemy
  // target, so caption and count must both stay inside it.
  GameObject& kills =
      ui.panel(hud, "killBox", anchored(Anchor::TopRight, 100, 74, 220, 48), kHudBox);
  ui.label(kills, "killCaption", ui::UiRect::pixels(12, 0, 110, 48), "TARGETS", 20.f, kSoftText,
           ui::TextAlign::Left);
  u.enemiesToKillText = ui.label(kills, "enemiesToKillText", ui::UiRect::pixels(110, 0, 98, 48),
                                 "0/0", 30.f, ui::kWhite, ui::TextAlign::Right);
}

// Two buttons in one column at the right edge: pause ends at 14 + 72 = 86 and reset begins at 94.
// Neither is in a touch-only group, so they stay for players on keys or a pad.
void hud_buttons(UiBuilder& ui, GameObject& hud) {
  game_button(ui, hud, "btn_pause", anchored(Anchor::TopRight, 16, 14, 72, 72), "II", "btn_pause",
              kGrey);
  // A way back for a stuck vehicle, also on the pause panel.
  game_button(ui, hud, "btnResetVehicleHud", anchored(Anchor::TopRight, 16, 94, 72, 44), "RESET",
              "ResetVehicle", kGrey, "VehicleReset");
}

// Red bars along the screen's edges, shown and faded by the vehicle's HitFeedback.
void hit_flash(UiBuilder& ui, GameObject& canvas) {
  // The scene builder looks this object up by name and puts it on the objective marker's ignored
  // list. It covers the whole screen, so it hangs on the canvas beside the HUD panel and not
  // inside it.
  GameObject& flash = ui.group(canvas, "hitFlash", ui::UiRect::fill(), /*active=*/false);
  const ui::Color red{0.9f, 0.05f, 0.05f, 0.55f};
  const float t = 34.f;
  ui.image(flash, "hitFlashTop", ui::UiRect{{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, t}}, red);
  ui.image(flash, "hitFlashBottom", ui::UiRect{{0.f, 1.f}, {1.f, 1.f}, {0.f, -t}, {0.f, 0.f}}, red);
  // The side bars start 34 below the top and stop 34 above the bottom, so they meet the other two
  // bars without overlapping. Two layers at 0.55 opacity would add up to about 0.8 and leave
  // darker corners.
  ui.image(flash, "hitFlashLeft", ui::UiRect{{0.f, 0.f}, {0.f, 1.f}, {0.f, t}, {t, -t}}, red);
  ui.image(flash, "hitFlashRight", ui::UiRect{{1.f, 0.f}, {1.f, 1.f}, {-t, t}, {0.f, -t}}, red);
}

// ---- vehicle controls ----

// Steering a player on keys or a pad does without: the desktop puts it out of view then.
GameObject& touch_only_group(UiBuilder& ui, GameObject& parent, std::string name) {
  // The group fills its parent, so the anchored boxes inside it still measure from the corners of
  // the screen.
  GameObject& group = ui.group(parent, std::move(name), ui::UiRect::fill());
  group.add_component<ui::TouchOnly>();
  return group;
}

// The car's weapon choice, under the score boxes: it stays in view whatever the player plays
// with, and is the only GUN and MISSILE on screen while driving.
void ground_weapon_choice(UiBuilder& ui, GameObject& panel) {
  // From left to right the row reads SWITCH, GUN, MISSILE. GUN and MISSILE together span 100 to
  // 320 from the right edge, exactly the width of the score boxes above, and the top of 132 leaves
  // 10 below the kill box, which ends at 122.
  game_button(ui, panel, "btnGunFire", anchored(Anchor::TopRight, 212, 132, 108, 44), "GUN",
              "GunFire", kFireControl);
  game_button(ui, panel, "btnMissileFire", anchored(Anchor::TopRight, 100, 132, 108, 44), "MISSILE",
              "MissileFire", kFireControl);
  game_button(ui, panel, "btnSwitchWeapons", anchored(Anchor::TopRight, 324, 132, 108, 44),
              "SWITCH", "switchWeapons", kGrey);
}

ui::Button& ground_controls(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  // This panel starts shown and the flying one hidden, which matches a level that starts in the
  // car. It is clear and fills the screen, serving only as the one object to switch.
  GameObject& panel = ui.panel(canvas, "groundCarControlsPanel", ui::UiRect::fill(), ui::kClear);
  u.groundCarControlsPanel = panel;
  // Driving stands for the car's keys and named inputs, so touch and keyboard add up.
  GameObject& drive = touch_only_group(ui, panel, "groundDrivingControls");
  hold(ui, drive, "btnSteerLeft", anchored(Anchor::BottomLeft, 30, 30, 130, 130), "LEFT", kControl)
      .key_name = "Left";
  hold(ui, drive, "btnSteerRight", anchored(Anchor::BottomLeft, 180, 30, 130, 130), "RIGHT",
       kControl)
      .key_name = "Right";
  hold(ui, drive, "btnAccelerate", anchored(Anchor::BottomRight, 30, 30, 130, 170), "GAS", kGreen)
      .input_name = "Accelerate";
  hold(ui, drive, "btnBrake", anchored(Anchor::BottomRight, 180, 30, 120, 110), "BRAKE",
       kDangerColor)
      .input_name = "Reverse";

  // Outside the touch-only group, so it stays in view for players on keys. It spans GAS and BRAKE
  // below it: 30 to 300 from the right edge, starting 20 above the top of GAS at 200.
  ui::Button& transform =
      game_button(ui, panel, "btnTransform", anchored(Anchor::BottomRight, 30, 220, 270, 80),
                  "TRANSFORM", "CarToFlyCar", kAccentColor);
  ground_weapon_choice(ui, panel);
  return transform;
}

// A flying-car button bound to the controller's press and release handlers, and to the
// tutorial's for the four directions when the scene has one.
input::HoldButton& flight_button(UiBuilder& ui, GameObject& parent, std::string name,
                                 ui::UiRect rect, std::string label, const std::string& handler,
                                 ui::Color color, bool tutorial) {
  // One base name gives both operations: "UpButton" becomes UpButtonPressed and UpButtonLifted.
  // The flight controller needs both for every button made here, and the tutorial needs both for
  // the four directions.
  input::HoldButton& b = ui.hold_button(parent, std::move(name), rect, std::move(label), kFlight,
                                        handler + "Pressed", handler + "Lifted");
  b.color = color;
  // The tutorial's handlers are added after the controller's and do not replace them, so the
  // vehicle still responds during a hint.
  if (tutorial) {
    b.on_press.bind_by_class(kTutorial, handler + "Pressed");
    b.on_release.bind_by_class(kTutorial, handler + "Lifted");
  }
  return b;
}

void flying_controls(UiBuilder& ui, GameObject& canvas, UIContainer& u, bool tutorial,
                     GameplayScreens& out) {
  GameObject& panel =
      ui.panel(canvas, "flyingCarControlsPanel", ui::UiRect::fill(), ui::kClear, /*active=*/false);
  u.flyingCarControlsPanel = panel;

  // Within the lower third of the view; the weapons keep the right edge, where they stand
  // alone while the steering is out of view.
  GameObject& steer = touch_only_group(ui, panel, "flyingSteeringControls");
  // The four directions form a cross. Its highest edge is 168 + 72 = 240, a third of a 720-high
  // screen, with gaps of 4 between the rows and 6 between the columns.
  flight_button(ui, steer, "btnUp", anchored(Anchor::BottomLeft, 130, 168, 100, 72), "UP",
                "UpButton", kControl, tutorial);
  flight_button(ui, steer, "btnLeft", anchored(Anchor::BottomLeft, 24, 92, 100, 72), "LEFT",
                "LeftButton", kControl, tutorial);
  flight_button(ui, steer, "btnRight", anchored(Anchor::BottomLeft, 236, 92, 100, 72), "RIGHT",
                "RightButton", kControl, tutorial);
  flight_button(ui, steer, "btnDown", anchored(Anchor::BottomLeft, 130, 16, 100, 72), "DOWN",
                "DownButton", kControl, tutorial);
  // BOOST, REVERSE and the two weapons pass false even when there is a tutorial.
  // build_tutorial_panels binds their presses itself, so passing true here would call the tutorial
  // twice for one press.
  flight_button(ui, steer, "btnSpeed", anchored(Anchor::BottomRight, 180, 136, 130, 100), "BOOST",
                "SpeedButton", kBoostControl, false);
  flight_button(ui, steer, "btnReverse", anchored(Anchor::BottomRight, 180, 30, 130, 100),
                "REVERSE", "ReverseButton", kControl, false);

  // Firing also chooses the weapon, so these stay in view as the flying car's weapon choice.
  GameObject& weapons = ui.group(panel, "flyingWeaponControls", ui::UiRect::fill());
  flight_button(ui, weapons, "btnMissile", anchored(Anchor::BottomRight, 30, 136, 130, 100),
                "MISSILE", "MissileButton", kFireControl, false);
  flight_button(ui, weapons, "btnBullet", anchored(Anchor::BottomRight, 30, 30, 130, 100), "GUN",
                "BulletButton", kFireControl, false);

  // Reads the ground panel from the container, so ground_controls must have run before this. The
  // flying side adds its two groups separately, while the ground side adds its whole panel.
  out.touch_elements.push_back(u.groundCarControlsPanel);
  out.touch_elements.emplace_back(steer);
  out.touch_elements.emplace_back(weapons);
}

// ---- dialogs ----

constexpr float kCardWidth = 640.f;

// A dimmed full-screen backdrop (the object the game shows and hides) holding a centred card.
GameObject& dialog(UiBuilder& ui, GameObject& canvas, const std::string& name,
                   const std::string& title, float height, ui::Color title_color = kAccentColor) {
  // The card is a child of the backdrop, so switching the backdrop hides both. The function
  // returns the card for adding content; callers store card.parent() as the object to show and
  // hide.
  GameObject& backdrop = ui.panel(canvas, name, ui::UiRect::fill(), kBackdrop, /*active=*/false);
  GameObject& card = ui.panel(backdrop, name + "Card",
                              ui::UiRect::centered(0.5f, 0.5f, kCardWidth, height), kPanelColor);
  ui.label(card, name + "Title", ui::UiRect::pixels(0, 20, kCardWidth, 60), title, 46.f,
           title_color);
  return card;
}

// Buttons in a row along the bottom of a card, evenly spread.
struct Choice {
  std::string name, label, operation;
  ui::Color color = kButtonColor;
};

// Returns the buttons in the order of the row, so a caller can pick one out by its position.
std::vector<ui::Button*> choices(UiBuilder& ui, GameObject& card, float card_height,
                                 const std::vector<Choice>& row) {
  const float w = 180.f, h = 66.f, gap = 22.f;
  // Three buttons take 3 * 180 + 2 * 22 = 584 of the card's 640, so they start at x 28, 230 and
  // 432. A fourth would make 786 and run over both sides of the card. On a card 380 high the row's
  // top is 380 - 66 - 28 = 286.
  float total = static_cast<float>(row.size()) * w + static_cast<float>(row.size() - 1) * gap;
  float x = (kCardWidth - total) / 2.f, y = card_height - h - 28.f;
  std::vector<ui::Button*> made;
  for (const Choice& c : row) {
    made.push_back(&game_button(ui, card, c.name, ui::UiRect::pixels(x, y, w, h), c.label,
                                c.operation, c.color));
    x += w + gap;
  }
  return made;
}

// A text block 560 wide and 80 high, with a margin of 40 on each side. The caller picks y so that
// its lower edge, y + 80, stays above the buttons.
void note(UiBuilder& ui, GameObject& card, const std::string& name, float y, std::string text,
          float size = 28.f) {
  ui.label(card, name, ui::UiRect::pixels(40, y, kCardWidth - 80, 80), std::move(text), size,
           kSoftText);
}

void objective_dialogue(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  const float h = 380.f;
  GameObject& card = dialog(ui, canvas, "objectiveDialoguePanel", "MISSION", h);
  u.objectiveDialoguePanel = card.parent();
  // Starts empty, as the wording depends on the level. Its box ends at 96 + 170 = 266, which
  // leaves 20 above the button row at 286.
  u.objectiveText =
      ui.label(card, "objectiveText", ui::UiRect::pixels(40, 96, kCardWidth - 80, 170), "", 30.f,
               ui::kWhite);
  choices(ui, card, h, {{"btnObjectiveOk", "LET'S GO", "HideObjectiveDialogue", kGreen}});
}

void pause_panel(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  const float h = 380.f;
  GameObject& card = dialog(ui, canvas, "pausePanel", "PAUSED", h);
  u.pausePanel = card.parent();
  // The note ends at 176, the two wide buttons run from 190 to 252, and the bottom row starts at
  // 286. A further row needs a taller card, and the bottom row moves down with h by itself.
  note(ui, card, "pauseNote", 96, "Take a breath, pilot.");
  // Puts a stuck vehicle back on the nearest street and plays on.
  game_button(ui, card, "btnResetVehicle", ui::UiRect::pixels(50, 190, 260, 62), "RESET VEHICLE",
              "ResetVehicle", kGrey, "VehicleReset")
      .bind_by_class(kGame, "btn_resume");
  // Goes to the OptionsPanel class and leaves the pause panel as it is, with no resume bound,
  // unlike the reset button beside it.
  game_button(ui, card, "btnOptions", ui::UiRect::pixels(330, 190, 260, 62), "OPTIONS", "Open",
              kGrey, "OptionsPanel");
  choices(ui, card, h,
          {{"btnPauseMenu", "MENU", "btn_MainMenu", kGrey},
           {"btnPauseReplay", "REPLAY", "btn_Replay"},
           {"btnResume", "RESUME", "btn_resume", kGreen}});
}

void level_complete_panel(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  const float h = 360.f;
  GameObject& card = dialog(ui, canvas, "levelCompletePanel", "LEVEL COMPLETE!", h, kGold);
  u.levelCompletePanel = card.parent();
  ui.label(card, "rewardCaption", ui::UiRect::pixels(0, 100, kCardWidth, 40), "REWARD", 24.f,
           kSoftText);
  // Coin and amount share a centre line at y 176 (154 + 22 and 140 + 36). The amount starts at x
  // 264, 10 to the right of the coin's edge at 254.
  ui.coin(card, "rewardCoin", ui::UiRect::pixels(kCardWidth / 2 - 110, 154, 44, 44), kGold);
  u.levelWinRewardText =
      ui.label(card, "levelWinRewardText", ui::UiRect::pixels(kCardWidth / 2 - 56, 140, 200, 72),
               "0", 56.f, kGold, ui::TextAlign::Left);
  auto row = choices(ui, card, h,
                     {{"btnWinMenu", "MENU", "btn_MainMenu", kGrey},
                      {"btnWinReplay", "REPLAY", "btn_Replay"},
                      {"nextButton", "NEXT", "btn_Next", kGreen}});
  // Takes the last button of the row, so NEXT must stay the last entry in the list above.
  u.nextButton = row.back()->game_object();
}

void game_over_panel(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  const float h = 340.f;
  GameObject& card = dialog(ui, canvas, "gameOverPanel", "MISSION FAILED", h, kDangerColor);
  u.gameOverPanel = card.parent();
  note(ui, card, "gameOverNote", 100, "Your vehicle was destroyed.");
  auto row = choices(ui, card, h,
                     {{"btnLoseMenu", "MENU", "btn_MainMenu", kGrey},
                      {"btnLoseReplay", "REPLAY", "btn_Replay"},
                      {"btnSkip", "SKIP LEVEL", "SuccessSkipVideo", kAccentColor}});
  // As with NEXT, this relies on SKIP LEVEL being the last entry of the row.
  u.btnSkip = row.back()->game_object();
}

void rate_panel(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  const float h = 320.f;
  GameObject& card = dialog(ui, canvas, "rateUsPanel", "ENJOYING SKYCAR?", h);
  u.rateUsPanel = card.parent();
  note(ui, card, "rateNote", 100, "Rate us five stars on the store!");
  choices(ui, card, h,
          {{"btnRateLater", "LATER", "btnRateLatter", kGrey},
           {"btnRate", "RATE NOW", "btn_Rate", kGreen}});
}

void time_up_panel(UiBuilder& ui, GameObject& canvas, UIContainer& u) {
  const float h = 320.f;
  GameObject& card = dialog(ui, canvas, "timeUpPanel", "TIME UP!", h);
  u.timeUpPanel = card.parent();
  // The 50 is plain text and is not read from any data, so a change to the reward has to be
  // repeated here.
  note(ui, card, "timeUpNote", 100, "You earned 50 coins for flying the city.");
  choices(ui, card, h,
          {{"btnTimeUpMenu", "MENU", "btn_MainMenu", kGrey},
           {"btnTimeUpReplay", "PLAY AGAIN", "btn_Replay", kGreen}});
}

}  // namespace

// Order matters in two places: health_bar fills the slider that health_alarm takes, and
// ground_controls fills the panel that flying_controls adds to the touch elements. The registry
// must outlive the references kept in it, and its panels must be set before the scene builder
// calls cover_the_game, which copies them.
GameplayScreens build_gameplay_ui(World& world, GameObjectsContainer& registry, float health_max,
                                  bool with_tutorial) {
  UiBuilder ui(world);
  UIContainer& u = registry.uI;
  GameplayScreens out;

  GameObject& play = ui.canvas("GameplayCanvas", 0);
  GameObject& hud = ui.panel(play, "hudPanel", ui::UiRect::fill(), ui::kClear);
  u.hudPanel = hud;
  health_bar(ui, hud, u, health_max);
  health_alarm(ui, hud, *u.playerHealthSlider);
  clock(ui, hud, registry);
  speed_box(ui, hud);
  score_boxes(ui, hud, u);
  hud_buttons(ui, hud);
  out.touch_elements.emplace_back(hud);
  // The three notices at the top centre are stacked so that they can show at once: low health
  // covers 96 to 140, this one 150 to 206 and the missile lock 214 to 258.
  GameObject& warning =
      ui.panel(hud, "returnToCityWarning", anchored(Anchor::Top, 0, 150, 420, 56), kHudBox);
  ui.label(warning, "returnToCityText", ui::UiRect::fill(), "Return to the city", 34.f,
           {1.f, 0.8f, 0.2f, 1.f}, ui::TextAlign::Center);
  warning.set_active(false);
  out.boundary_warning = warning;
  // The rectangle at the corner is only a start. The panel stays hidden here and is handed to the
  // ObjectiveMarker component through the returned screens.
  GameObject& marker =
      ui.panel(hud, "objectiveMarker", ui::UiRect::pixels(0, 0, 140, 44), {0.f, 0.f, 0.f, 0.45f});
  out.objective_marker_text = ui.label(marker, "objectiveMarkerText", ui::UiRect::fill(), "", 26.f,
                                       {1.f, 0.85f, 0.2f, 1.f}, ui::TextAlign::Center);
  marker.set_active(false);
  out.objective_marker = marker;
  GameObject& lock = ui.panel(hud, "missileLock", anchored(Anchor::Top, 0, 214, 300, 44), kHudBox);
  ui.label(lock, "missileLockText", ui::UiRect::fill(), "MISSILE LOCKED", 28.f,
           {0.35f, 1.f, 0.45f, 1.f}, ui::TextAlign::Center);
  lock.set_active(false);
  out.missile_lock = lock;
  hit_flash(ui, play);
  out.transform_button = ground_controls(ui, play, u);
  flying_controls(ui, play, u, with_tutorial, out);

  // The dialogs get a canvas of their own with 10, against 0 for the HUD and 5 for the tutorial's
  // hints.
  GameObject& dialogs = ui.canvas("DialogCanvas", 10);
  objective_dialogue(ui, dialogs, u);
  pause_panel(ui, dialogs, u);
  level_complete_panel(ui, dialogs, u);
  game_over_panel(ui, dialogs, u);
  rate_panel(ui, dialogs, u);
  time_up_panel(ui, dialogs, u);
  return out;
}

// ---- tutorial ----

namespace {

// One tutorial hint. The member pointer says which field of TutorialHandler receives the panel, so
// a single loop can build every hint from the table.
struct Step {
  Ref<GameObject> TutorialHandler::*panel;
  const char* name;
  const char* text;
  const char* keys_text;  // drawn in place of `text`, each {action} naming its control
  // Must not be null, because its first character is read to see whether there is an operation. An
  // empty string means OK only closes the panel.
  const char* next;       // operation of the step after it, for panels closed by their OK button
  // True for the four directions: their hints get no OK button and wait for the TutorialHandler to
  // close them.
  bool closed_by_tutorial = false;
};

// The labels keep references to these entries and read them each time they compose their text, so
// the table must live as long as the program. A local array would leave them dangling.
const Step kSteps[] = {
    {&TutorialHandler::CarToFlyCarTutorialPanel, "CarToFlyCarTutorialPanel",
     "Tap TRANSFORM to turn your car into a flying car!",
     "Press {transform} to turn your car into a flying car!", "StartUpTutorial"},
    {&TutorialHandler::UpTutorialPanel, "UpTutorialPanel", "Hold UP to climb into the sky.",
     "Hold {up} to climb into the sky.", "", true},
    {&TutorialHandler::DownTutorialPanel, "DownTutorialPanel", "Hold DOWN to come back down.",
     "Hold {down} to come back down.", "", true},
    {&TutorialHandler::RightTutorialPanel, "RightTutorialPanel", "Hold RIGHT to turn right.",
     "Hold {right} to turn right.", "", true},
    {&TutorialHandler::LeftTutorialPanel, "LeftTutorialPanel", "Hold LEFT to turn left.",
     "Hold {left} to turn left.", "", true},
    {&TutorialHandler::MissileShootTutorialPanel, "MissileShootTutorialPanel",
     "Press MISSILE to fire a homing missile at the enemy!",
     "Press {missile} to fire a homing missile at the enemy!", "StartBulletShootTutorial"},
    {&TutorialHandler::BulletShootTutorialPanel, "BulletShootTutorialPanel",
     "Hold GUN to fire your machine gun.", "Hold {bullet} to fire your machine gun.",
     "StartRaceTutorial"},
    {&TutorialHandler::RaceTutorialPanel, "RaceTutorialPanel", "Hold BOOST to fly at top speed.",
     "Hold {speed} to fly at top speed.", "StartReverseTutorial"},
    {&TutorialHandler::ReverseTutorialPanel, "ReverseTutorialPanel",
     "Hold REVERSE to fly backwards.", "Hold {reverse} to fly backwards.", ""},
};

// The panels keep the authored touch wording as their text; the window draws the wording for
// keys and pads, naming the controls as bound when drawn.
void name_controls(World& world, ui::Text& label, const Step& step) {
  // Works out the wording at each call, so a rebound control shows up without rebuilding the
  // panel. The sentence is translated first and filled in afterwards, so translations must keep
  // placeholders such as {up} unchanged. Without key bindings, or when fill_controls gives nothing
  // back, the touch wording is used.
  label.compose = [&world, &step](const ui::Text::Translate& translate) {
    const auto* bindings = world.find_service<input::KeyBindings>();
    std::optional<std::string> filled;
    if (bindings) filled = input::fill_controls(translate(step.keys_text), *bindings, translate);
    return filled ? *filled : translate(step.text);
  };
}

}  // namespace

// Call this after build_gameplay_ui and after the ObjectiveMarker has been created, since both are
// searched for here. A named object that isn't found is skipped, and the hints are then placed
// without regard to it.
void build_tutorial_panels(World& world, TutorialHandler& tutorial) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("TutorialCanvas", 5);
  // Every hint has the same opaque box in the same place, so the newest covers any before it.
  auto& stack = canvas.add_component<NewestOnTop>();
  // On the right under the weapon selectors, else on the left beside the minimap, else lower
  // there, below the warnings at the top: all leave the middle of the view clear.
  auto& placement = canvas.add_component<TipPlacement>();
  // Three places of the same size, 340 by 170. The first starts at 190, below the weapon row that
  // ends at 132 + 44 = 176. The left ones start at 262, clear of the minimap and speed box that
  // end at 246, and the lowest at 212, just below the city warning's end at 206.
  placement.places = {anchored(Anchor::TopRight, 16, 190, 340, 170),
                      anchored(Anchor::TopLeft, 262, 96, 340, 170),
                      anchored(Anchor::TopLeft, 262, 212, 340, 170)};
  placement.objective = world.find_first<ObjectiveMarker>();
  if (GameObject* marker = world.find_object("objectiveMarker"))
    placement.keep_visible.emplace_back(*marker);
  for (const char* warning : {"lowHealthWarning", "returnToCityWarning"})
    if (GameObject* o = world.find_object(warning)) placement.visible_if_room.emplace_back(*o);
  // The panel colour with its opacity forced to 1, since a see-through hint would let an older one
  // under it show.
  const ui::Color opaque{kPanelColor.r, kPanelColor.g, kPanelColor.b, 1.f};
  for (const Step& step : kSteps) {
    bool has_ok = !step.closed_by_tutorial;
    ui::UiRect rect = placement.places.front();
    // Shortens the box from 170 to 110. The text ends at 10 + 90 = 100, so it still fits; the OK
    // button would have begun at 112.
    if (!has_ok) rect.offset_max.y -= 60.f;  // no room for an OK button
    GameObject& panel = ui.panel(canvas, step.name, rect, opaque, false);
    stack.panels.emplace_back(panel);
    placement.tips.emplace_back(panel);
    name_controls(world,
                  ui.label(panel, std::string(step.name) + "Text",
                           ui::UiRect::pixels(16, 10, 308, 90), step.text, 28.f, ui::kWhite),
                  step);
    // Writes the panel into the handler's field named by the step, so the handler can show and
    // hide it.
    tutorial.*step.panel = panel;
    if (!has_ok) continue;
    ui::Button& ok = ui.button(panel, std::string(step.name) + "Ok",
                               ui::UiRect::pixels(90, 112, 160, 46), "OK", kGame, "");
    ok.color = kGreen;
    // The listener keeps a Ref and checks it on each press, so it does nothing if the panel no
    // longer exists.
    Ref<GameObject> shown = panel;
    ok.add_listener([shown] {
      if (GameObject* p = shown.get()) p->set_active(false);
    });
    // Bound after the listener above, so the hint closes itself before the next one is asked for.
    if (*step.next) ok.bind_by_class(kTutorial, step.next);
  }
  // Doing what a step asks ends it, without its OK.
  const std::pair<const char*, const char*> presses[] = {{"btnMissile", "MissileButtonPressed"},
                                                         {"btnBullet", "BulletButtonPressed"},
                                                         {"btnSpeed", "SpeedButtonPressed"},
                                                         {"btnReverse", "ReverseButtonPressed"}};
  // The handler exists by now, so it is bound directly and not by class name. The four directions
  // are missing from this list because flight_button has already bound them.
  for (auto [button, operation] : presses)
    if (input::HoldButton* b = input::find_hold_button(world, button))
      b->on_press.bind(tutorial, operation);
  // The ground car fires too.
  for (auto [button, operation] : {std::pair{"btnMissileFire", "MissileButtonPressed"},
                                   std::pair{"btnGunFire", "BulletButtonPressed"}})
    if (GameObject* o = ui::find_ui_object(world, button))
      if (auto* b = o->get_component<ui::Button>()) b->bind(tutorial, operation);
}

}  // namespace skycar::content
