/*
 * Runs the desktop front end against a real window and checks what it draws and how it answers
 * input. Input tests push SDL events, let process_input() take them from the queue and, where the
 * effect belongs to a frame, call step(). Drawing tests take a picture with shot() and look at
 * single pixels. Positions are written in reference canvas units and scaled to the window, so the
 * tests do not depend on its size.
 */
#include "platform/render/desktop/desktop_front_end.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "fake_gameplay.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/render/desktop/scene_view.hpp"
#include "platform/ui/ui_query.hpp"
#include "platform/world/minimap.hpp"
#include "render/pixels.hpp"
#include "support/scratch_dir.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

using render::is_blue;
using render::is_red;
using render::near_colour;

// Reference canvas to the test window's pixels.
glm::u8vec4 at_reference(const render::Image& image, float x, float y) {
  // Each axis is scaled by its own ratio, so half the reference width lands on half the picture's
  // width. No bars at the edges are allowed for, so this holds while the window has the canvas's
  // proportions.
  return image.at(int(x * float(image.width) / ui::kReferenceWidth),
                  int(y * float(image.height) / ui::kReferenceHeight));
}

bool near_ui(glm::u8vec4 p, ui::Color c, int tolerance = 6) {
  return near_colour(p, {c.r, c.g, c.b, c.a}, tolerance);
}

// The reverse of reading a pixel: a canvas point becomes a window position by the same scaling, so
// a click and a colour check at the same coordinates meet the same spot.
SDL_Event mouse(Uint32 type, float ref_x, float ref_y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = int(ref_x * float(kShotSize.x) / ui::kReferenceWidth);
  e.button.y = int(ref_y * float(kShotSize.y) / ui::kReferenceHeight);
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  // Only the scancode is filled in; the key symbol stays zero, so keys must be told apart by
  // scancode.
  e.key.keysym.scancode = code;
  return e;
}

class FrontEndTest : public WindowTest {
 protected:
  // Uses the shipped bindings, so the key tests cover the table players get. The path is relative,
  // and parsing throws if the tests are not run from the top of the repository. Pictures go to a
  // scratch directory and not to the player's own.
  DesktopOptions options() override {
    DesktopOptions o = WindowTest::options();
    std::ifstream file("assets/controls.json");
    o.controls = ControlsTable::from_json(nlohmann::json::parse(file));
    o.screenshot_dir = pictures.path() / "Skycar";
    return o;
  }
  testing::ScratchDir pictures;
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // The name must exist in the world and its object must carry a W, as the result is used without
  // a check.
  template <class W>
  W& find(const char* name) {
    return *ui::find_ui_object(world(), name)->get_component<W>();
  }
};

TEST_F(FrontEndTest, DrawsTheCameraViewUnderTheHud) {
  step();
  render::Image image = shot();
  ASSERT_EQ(image.width, kShotSize.x);
  EXPECT_TRUE(near_colour(at_reference(image, 1000, 80), kTestSky)) << "sky";
  EXPECT_TRUE(is_red(image.at(kShotSize.x / 2, kShotSize.y / 2 + 15))) << "the car in the middle";
  EXPECT_TRUE(near_ui(at_reference(image, 30, 30), kHudColour)) << "HUD panel";
  EXPECT_TRUE(near_ui(at_reference(image, 1020, 580), find<ui::Button>("btn_hide").color))
      << "button";
  // Letter shapes depend on the font, so the label is found by counting nearly white pixels (each
  // channel above 230) in its area instead of by testing one point.
  auto label = render::count_pixels(
      image, [](glm::u8vec4 p) { return p.x > 230 && p.y > 230 && p.z > 230; }, 10, 10, 210, 70);
  EXPECT_GT(label.count, 100) << "the HUD's label is written on it";
}

TEST_F(FrontEndTest, AClickInTheWindowClicksTheButtonUnderIt) {
  step();
  // Press and release are both queued before a single process_input(), so a click that fits within
  // one frame must still count.
  push(mouse(SDL_MOUSEBUTTONDOWN, 1120, 620));
  push(mouse(SDL_MOUSEBUTTONUP, 1120, 620));
  front_->process_input();
  step();
  EXPECT_FALSE(world().find_object("hud")->active_in_hierarchy());
  EXPECT_FALSE(near_ui(at_reference(shot(), 30, 30), kHudColour));
}

TEST_F(FrontEndTest, AHeldButtonIsHeldWhileTheMouseIsDownAndLooksPressed) {
  auto& up = find<input::HoldButton>("btnUp");
  glm::u8vec4 before = at_reference(shot(), 60, 580);
  push(mouse(SDL_MOUSEBUTTONDOWN, 100, 620));
  front_->process_input();
  EXPECT_TRUE(up.held());
  glm::u8vec4 pressed = at_reference(shot(), 60, 580);
  // The look is judged by brightness: the sum of the three channels has to drop while the button
  // is down.
  EXPECT_LT(int(pressed.x) + pressed.y + pressed.z, int(before.x) + before.y + before.z);
  // The release happens far from the button. It must let go wherever the pointer has moved, or a
  // dragged press would stay stuck.
  push(mouse(SDL_MOUSEBUTTONUP, 900, 100));
  front_->process_input();
  EXPECT_FALSE(up.held());
}

TEST_F(FrontEndTest, KeysReachTheKeyboardAndHoldTheirButtons) {
  auto& up = find<input::HoldButton>("btnUp");
  push(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  front_->process_input();
  // The button follows process_input() directly, but the keyboard's state is read after a step.
  step();
  EXPECT_TRUE(world().service<input::Keyboard>().get_key("W"));
  EXPECT_TRUE(up.held());
  push(key(SDL_KEYUP, SDL_SCANCODE_W));
  front_->process_input();
  step();
  EXPECT_FALSE(world().service<input::Keyboard>().get_key("W"));
  EXPECT_FALSE(up.held());
}

TEST_F(FrontEndTest, TheScreenshotKeySavesTheFrameAsAPicture) {
  push(key(SDL_KEYDOWN, SDL_SCANCODE_F12));
  front_->process_input();
  step();
  std::vector<std::filesystem::path> saved;
  // The test does not create this directory, and the iterator throws if it is missing, so saving
  // has to create it.
  for (const auto& entry : std::filesystem::directory_iterator(pictures.path() / "Skycar"))
    saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].extension(), ".png");
  EXPECT_TRUE(has_log("screenshot " + saved[0].string()));
}

TEST_F(FrontEndTest, LosingFocusPausesARunningLevelAndLetsGoOfEverything) {
  // The classes are registered before the component is added, so the front end can find the level
  // by its class name.
  register_fake_gameplay(world());
  auto& level = world().create_object("level").add_component<FakeController>();
  auto& up = find<input::HoldButton>("btnUp");
  push(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  front_->process_input();
  ASSERT_TRUE(up.held());
  // Focus loss is a window event with its own subtype, so both fields are needed. No key release
  // is pushed: once another window has the focus it may never arrive, so the button must be let go
  // here.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  front_->process_input();
  EXPECT_EQ(level.pauses_by_game, 1) << "a pause the player did not ask for shows no ad";
  EXPECT_EQ(level.pauses, 0);
  EXPECT_FALSE(up.held());
}

TEST_F(FrontEndTest, EscapePausesTheLevelLikeItsPauseButton) {
  register_fake_gameplay(world());
  auto& level = world().create_object("level").add_component<FakeController>();
  push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  front_->process_input();
  // This goes through btn_pause, the call for a pause the player asked for, and not through
  // pause_by_game as on a loss of focus.
  EXPECT_EQ(level.pauses, 1);
}

TEST_F(FrontEndTest, RawImagesShowTheirTextureAndFollowItsChanges) {
  auto& picture = find<ui::RawImage>("picture");
  // White leaves the texture's colours as they are, so the pixel checks see the texture itself.
  picture.color = ui::kWhite;
  // Four RGBA pixels, 16 bytes in all, matching the 2 by 2 size given to set_texture().
  auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {r, g, b, 255});
    return px;
  };
  ASSERT_TRUE(picture.set_texture(2, 2, solid(255, 0, 0)));
  EXPECT_TRUE(is_red(at_reference(shot(), 640, 100)));
  // The size is the same as before and only the bytes differ, so a texture kept from the first
  // picture would still show red.
  ASSERT_TRUE(picture.set_texture(2, 2, solid(0, 0, 255)));
  EXPECT_TRUE(is_blue(at_reference(shot(), 640, 100)));
}

TEST_F(FrontEndTest, ARadialFillCoversItsShareClockwiseFromTheTop) {
  GameObject& ring = world().create_object("parking ring", world().find_object("canvas"));
  auto& image = ring.add_component<ui::Image>();
  image.rect = ui::UiRect::pixels(540, 260, 200, 200);  // centre 640, 360
  image.color = {0.1f, 0.1f, 1.f, 1.f};
  image.type = ui::ImageType::Filled;
  image.fill_method = ui::FillMethod::Radial360;
  // The points lie 50 units either side of the centre, one in each quarter. A fill of 0.25 reaches
  // only the top right; 0.75 goes on through bottom right and bottom left and leaves the top left
  // empty.
  image.set_fill_amount(0.25f);
  render::Image quarter = shot();
  EXPECT_TRUE(is_blue(at_reference(quarter, 690, 310))) << "top right";
  EXPECT_FALSE(is_blue(at_reference(quarter, 690, 410))) << "bottom right";
  EXPECT_FALSE(is_blue(at_reference(quarter, 590, 310))) << "top left";
  image.set_fill_amount(0.75f);
  render::Image most = shot();
  EXPECT_TRUE(is_blue(at_reference(most, 590, 410))) << "bottom left";
  EXPECT_FALSE(is_blue(at_reference(most, 590, 310))) << "top left";
}

TEST_F(FrontEndTest, ButtonsThatCannotBePressedAreGreyedOut) {
  auto& hide = find<ui::Button>("btn_hide");
  // A strong blue makes the change easy to tell: once greyed out, the same pixel no longer passes
  // as blue.
  hide.color = {0.1f, 0.2f, 0.95f, 1.f};
  EXPECT_TRUE(is_blue(at_reference(shot(), 1020, 580)));
  hide.interactable = false;
  EXPECT_FALSE(is_blue(at_reference(shot(), 1020, 580)));
}

TEST_F(FrontEndTest, TheMinimapIsDrawnInTheCornerWhileShown) {
  GameObject& map_object = world().create_object("map camera");
  auto& map_camera = map_object.add_component<Camera>();
  map_camera.orthographic = true;
  map_camera.clear_colour = {0.05f, 0.05f, 0.05f, 1.f};
  auto& map = map_object.add_component<MinimapOverlay>();
  map_camera.orthographic_size = 5.f;
  map.set_target(world().find_object("car"));
  step();
  // Repeats the map's placement: a square in the top right corner whose side is a share of the
  // window's height. The margin is a whole-number division, so a window 720 high would give 720 /
  // 50 = 14 pixels.
  int side = int(float(kShotSize.y) * kMinimapShare), margin = kShotSize.y / 50;
  glm::ivec2 centre{kShotSize.x - margin - side / 2, margin + side / 2};
  render::Image shown = shot();
  EXPECT_TRUE(is_red(shown.at(centre.x, centre.y))) << "the car seen from above";
  // Two pixels inside the map's left edge, level with the car, so a map filled with red would
  // fail.
  EXPECT_FALSE(is_red(shown.at(centre.x - side / 2 + 2, centre.y))) << "beside it";
  // Takes effect in the next picture without a step, and the scene's sky shows at the same point
  // again.
  map.is_shown = false;
  EXPECT_TRUE(near_colour(shot().at(centre.x, centre.y), kTestSky));
}

}  // namespace
}  // namespace skycar::desktop
