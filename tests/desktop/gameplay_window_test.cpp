/*
 * Plays the game's own level in a hidden window and checks which controls are laid out and really
 * drawn. A headless host runs the world, a front end is attached to that same world, and short
 * scripts bring the level to the wanted state. To prove that something is drawn, a test captures
 * the picture with it and again with its panel switched off, then compares the two inside its
 * rectangle. A test is skipped where the scene or a window is not to be had.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widget.hpp"
#include "render/pixels.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

// Walks up the parents to the root. An object counts as below itself, so the panel's own widget is
// included.
bool below(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// Mean difference of the two pictures inside a rect given on the reference canvas.
double difference_in(const render::Image& a, const render::Image& b, const ui::ScreenRect& r) {
  float sx = float(a.width) / ui::kReferenceWidth, sy = float(a.height) / ui::kReferenceHeight;
  // The corners are scaled to pixels here and clamped to the picture in the loops, so a rectangle
  // partly off the screen is measured by the part that shows.
  int x0 = int(r.x * sx), y0 = int(r.y * sy), x1 = int((r.x + r.w) * sx),
      y1 = int((r.y + r.h) * sy);
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x, ++n) {
      glm::u8vec4 p = a.at(x, y), q = b.at(x, y);
      // The channels are promoted to int before the subtraction, so 10 - 20 is -10 and does not
      // wrap. The three differences are added and not averaged: 10 in each channel makes 30 for
      // the pixel.
      sum += std::abs(p.x - q.x) + std::abs(p.y - q.y) + std::abs(p.z - q.z);
    }
  }
  // A rectangle with no pixels in the picture gives 0, which reads as no difference.
  return n ? sum / n : 0.0;
}

// The game's own level scene in the window: into a level, past the objective, into the air.
class GameplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the window is made, as it affects which video driver is used.
    prefer_offscreen_without_display();
    Options o;
    o.headless = true;
    host_ = std::make_unique<GameHost>(o, GameHost::Front::Headless);
    // A skip returns from SetUp and the test body is not run, but TearDown still is.
    if (!world().scenes().find("GamePlay")) GTEST_SKIP() << "no GamePlay scene registered yet";
    DesktopOptions d;
    d.window.hidden = true;
    d.window.vsync = false;
    d.window.frame_cap = 0;
    d.window.msaa_samples = 0;
    d.audio = false;
    try {
      // The host runs without a front of its own, so this is the one that draws its world. A
      // machine that cannot open a window throws here, and the test is skipped instead of failed.
      front_ = std::make_unique<DesktopFrontEnd>(world(), d);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no window: " << e.what();
    }
    keep_video_loaded();
    host_->start();
  }
  // The front end was built on the host's world, so it must go first. After a skip it may be null,
  // and reset() then does nothing.
  void TearDown() override { front_.reset(); }

  World& world() { return host_->world(); }
  // Returns 0 when the whole script succeeded. Each call has a new runner, but the world carries
  // on from the last one, and out_ gathers the output of all calls for the failure messages.
  int play(const std::string& script) {
    std::istringstream in(script);
    ScriptRunner runner(*host_, out_);
    return runner.run(in);
  }

  std::unique_ptr<GameHost> host_;
  std::unique_ptr<DesktopFrontEnd> front_;
  std::ostringstream out_;
};

TEST_F(GameplayWindowTest, TheFlyingCarsHudAndButtonsAreDrawn) {
  // Mode and level are set before the scene is loaded. The objective is dismissed before the car
  // is changed, and the expect lines make the script fail if the level is not in that state.
  ASSERT_EQ(play("set GameStateHandler._GameMode ChallengeMode\n"
                 "set GameStateHandler.Level 2\n"
                 "load GamePlay\n"
                 "frames 10\n"
                 "expect-active objectiveDialoguePanel true\n"
                 "call GamePlayController.HideObjectiveDialogue\n"
                 "frames 10\n"
                 "call GamePlayController.CarToFlyCar\n"
                 "frames 30\n"
                 "expect Constants1.currentPlayerType FlyingCar\n"
                 "expect-active flyingCarControlsPanel true\n"
                 "expect-active hudPanel true\n"),
            0)
      << out_.str();

  GameObject* flying = world().find_object("flyingCarControlsPanel");
  GameObject* hud = world().find_object("hudPanel");
  ASSERT_TRUE(flying && hud);
  std::vector<ui::ScreenRect> buttons, hud_rects;
  for (const ui::WidgetDraw& d : ui::layout_widgets(world())) {
    // Only hold buttons count as controls here; the panel may contain other widgets that need not
    // show a difference.
    if (dynamic_cast<input::HoldButton*>(d.widget) && below(d.widget->game_object(), *flying))
      buttons.push_back(d.rect);
    if (below(d.widget->game_object(), *hud)) hud_rects.push_back(d.rect);
  }
  EXPECT_GE(buttons.size(), 8u) << "right, left, up, down, speed, reverse, missile, bullet";
  ASSERT_FALSE(hud_rects.empty());

  render::Image with_ui = front_->capture();
  EXPECT_GT(render::distinct_colours(with_ui), 50u) << "a city, not a blank picture";
  // No frame is run between the captures, so the city stands still and the pictures differ only by
  // the two panels.
  flying->set_active(false);
  hud->set_active(false);
  render::Image without = front_->capture();
  for (const ui::ScreenRect& r : buttons)
    EXPECT_GT(difference_in(with_ui, without, r), 10.0) << "button at " << r.x << "," << r.y;
  double hud_difference = 0;
  // Unlike the buttons, one HUD rectangle with a clear difference is enough, so the largest is
  // kept.
  for (const ui::ScreenRect& r : hud_rects)
    hud_difference = std::max(hud_difference, difference_in(with_ui, without, r));
  EXPECT_GT(hud_difference, 10.0) << "the HUD";
}

// Asks the layout and not the object's active flag, as a button can be left out of view while its
// object remains.
bool laid_out(World& world, std::string_view name) {
  for (const ui::WidgetDraw& d : ui::layout_widgets(world))
    if (d.widget->game_object().name() == name) return true;
  return false;
}

void push_key(SDL_Scancode code) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
}

// A click on the open view at a point of the reference canvas.
void push_click(render::Window& window, Vec2 reference) {
  // Goes through the letterbox and not a plain scale, so the point is right even when the view has
  // bars at its edges.
  glm::ivec2 size = window.size();
  Vec2 at = ui::Letterbox::fit(float(size.x), float(size.y)).to_window(reference);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x);
    e.button.y = int(at.y);
    SDL_PushEvent(&e);
  }
}

// Playing by keys puts the steering buttons out of view, while the weapon choice and the
// console's presses by name stay; a click brings them back, and the option keeps them.
TEST_F(GameplayWindowTest, KeysPutTheSteeringButtonsAwayAndAClickBringsThemBack) {
  ASSERT_EQ(play("set GameStateHandler._GameMode ChallengeMode\n"
                 "set GameStateHandler.Level 2\n"
                 "load GamePlay\n"
                 "frames 10\n"
                 "call GamePlayController.HideObjectiveDialogue\n"
                 "frames 5\n"),
            0)
      << out_.str();
  GameObject* driving = world().find_object("groundDrivingControls");
  ASSERT_NE(driving, nullptr);
  // Taken while the button is still in view, since the same area is compared after it has been put
  // away.
  ui::ScreenRect gas =
      world().find_object("btnAccelerate")->get_component<ui::Widget>()->screen_rect();
  const char* kept[] = {"btnGunFire", "btnMissileFire", "btnTransform", "btn_pause"};
  ASSERT_TRUE(laid_out(world(), "btnSteerLeft"));

  push_key(SDL_SCANCODE_UP);
  front_->process_input();
  EXPECT_FALSE(laid_out(world(), "btnSteerLeft"));
  EXPECT_FALSE(laid_out(world(), "btnAccelerate"));
  for (const char* name : kept) EXPECT_TRUE(laid_out(world(), name)) << name;
  render::Image hidden = front_->capture();
  // Switching the controls off by hand shows the bare scene. The picture taken after the key press
  // must match it here, below 1.0, so GAS was already gone.
  driving->set_active(false);
  render::Image without = front_->capture();
  driving->set_active(true);
  EXPECT_LT(difference_in(hidden, without, gas), 1.0) << "GAS is not drawn";
  // Runs while the buttons are out of view: a press by name must still find them.
  EXPECT_EQ(play("press btnAccelerate,btnSteerLeft 0.2\n"), 0) << out_.str();

  push_click(front_->window(), {640.f, 300.f});
  front_->process_input();
  EXPECT_TRUE(laid_out(world(), "btnSteerLeft"));
  render::Image shown = front_->capture();
  driving->set_active(false);
  without = front_->capture();
  driving->set_active(true);
  EXPECT_GT(difference_in(shown, without, gas), 10.0) << "GAS is drawn again";

  ASSERT_EQ(play("call OptionsPanel.ToggleTouchControls\n"
                 "expect OptionsPanel.alwaysShowTouchControls true\n"),
            0)
      << out_.str();
  // The same key that hid the buttons above must now leave them in place.
  push_key(SDL_SCANCODE_UP);
  front_->process_input();
  EXPECT_TRUE(laid_out(world(), "btnSteerLeft")) << "kept in view by the option";
}

}  // namespace
}  // namespace skycar::desktop
