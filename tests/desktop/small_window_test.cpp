#include <gtest/gtest.h>

#include "render/pixels.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

constexpr glm::ivec2 kSmallWindow{640, 480};  // the canvas at half size, with bars above and below

// The test scene in the smallest window the game is made for: its 4:3 shape leaves a bar of
// the 3D view above and below the canvas.
class SmallWindowTest : public WindowTest {
 protected:
  DesktopOptions options() override {
    DesktopOptions o = WindowTest::options();
    o.window.size = kSmallWindow;
    return o;
  }

  ui::Text& label(std::string text, float size, ui::ScreenRect box) {
    GameObject& canvas = *world().find_object("canvas");
    auto& t = world().create_object("small", &canvas).add_component<ui::Text>();
    t.rect = ui::UiRect::pixels(box.x, box.y, box.w, box.h);
    t.set_text(std::move(text));
    t.font_size = size;
    return t;
  }
};

int brightness(glm::u8vec4 p) {
  return int(p.x) + p.y + p.z;
}

// The rows of the window between y0 and y1 (x0..x1) where white text is drawn.
int text_rows(const render::Image& image, int x0, int y0, int x1, int y1) {
  int rows = 0;
  for (int y = y0; y < y1; ++y) {
    bool any = false;
    for (int x = x0; x < x1 && !any; ++x) any = brightness(image.at(x, y)) > 600;
    rows += any;
  }
  return rows;
}

TEST_F(SmallWindowTest, ADialoguesBackdropDimsTheWholeWindowBarsIncluded) {
  step();
  render::Image before = shot();
  GameObject& canvas = world().create_object("dialogCanvas");
  canvas.add_component<ui::Canvas>().sort_order = 10;
  auto& backdrop = world().create_object("backdrop", &canvas).add_component<ui::Panel>();
  backdrop.rect = ui::UiRect::fill();
  backdrop.background = {0.f, 0.f, 0.f, 0.6f};
  step();
  render::Image dimmed = shot();
  // In the bar above the canvas (60 rows), in the middle of the canvas, in the bar below.
  for (glm::ivec2 at : {glm::ivec2{600, 20}, glm::ivec2{320, 240}, glm::ivec2{600, 470}}) {
    int was = brightness(before.at(at.x, at.y)), now = brightness(dimmed.at(at.x, at.y));
    EXPECT_LT(now, was * 0.6) << "at " << at.x << "," << at.y << ": " << was << " -> " << now;
  }
}

// A caption authored small (16 px on the 1280x720 canvas) would be 8 px tall at half size;
// it is drawn at a size that still reads, and a label already large keeps its own size.
TEST_F(SmallWindowTest, SmallLabelsStayReadableAndLargeOnesKeepTheirSize) {
  label("TARGETS", 16.f, {600, 300, 400, 80});
  step();
  render::Image image = shot();
  // The canvas sits 60 rows down at half scale: the label's box is 300..500, 210..250.
  int small = text_rows(image, 300, 210, 500, 250);
  EXPECT_GE(small, 8) << "capitals of at least 8 rows";
  EXPECT_LE(small, 14) << "not blown up beyond a small label";
  // "Score 120" at 48 px on the canvas: 24 px here, in its panel at 10..210, 70..130.
  int large = text_rows(image, 10, 70, 210, 130);
  EXPECT_GE(large, 15);
}

}  // namespace
}  // namespace skycar::desktop
