/*
 * Builds small worlds of canvases and widgets and checks the draw list that layout_widgets() makes
 * of them, back to front, with rectangles in the pixels of a 1280 by 720 canvas. Order is settled
 * from the outside in: canvases by sort_order, a parent before its children, siblings by z_order,
 * and ties by creation. The tests compare widget names for the order and rectangles for the
 * placement. Letterbox is tested apart from any world, as the mapping between that canvas and a
 * window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::ui {
namespace {

TEST(Layout, ChildRectsResolveInsideTheirParentsAndDrawBackToFront) {
  World w;
  GameObject& hud = w.create_object("hudCanvas");
  // The HUD is made first, but this puts its text after everything on the menu canvas.
  hud.add_component<Canvas>().sort_order = 1;
  GameObject& menu = w.create_object("menuCanvas");
  menu.add_component<Canvas>();

  GameObject& pause = w.create_object("pausePanel", &menu);
  // Fractions are of the parent, here the whole canvas: 0.25 * 1280 = 320 and 0.25 * 720 = 180,
  // with half of each as the size.
  pause.add_component<Panel>().rect = UiRect::fraction(0.25f, 0.25f, 0.5f, 0.5f);
  GameObject& resume = w.create_object("btnResume", &pause);
  auto& resume_btn = resume.add_component<Button>();
  // Pixels count from the parent's corner: 320 + 10 = 330 and 180 + 20 = 200.
  resume_btn.rect = UiRect::pixels(10.f, 20.f, 100.f, 40.f);
  // Moves the button in front of the title, which is added after it.
  resume_btn.z_order = 2;
  GameObject& title = w.create_object("title", &pause);
  // The fractions place the middle of the widget: x is 320 + 0.5 * 640 - 100 = 540 and y is 180 +
  // 0 - 15 = 165. It sticks out above the panel and is not cut off.
  title.add_component<Text>().rect = UiRect::centered(0.5f, 0.f, 200.f, 30.f);
  GameObject& hidden = w.create_object("hidden", &pause);
  hidden.add_component<Text>();
  hidden.set_active(false);
  GameObject& timer = w.create_object("timeText", &hud);
  timer.add_component<Text>().rect = UiRect::pixels(0.f, 0.f, 50.f, 20.f);

  std::vector<std::string> order;
  std::vector<ScreenRect> rects;
  for (const WidgetDraw& d : layout_widgets(w)) {
    order.push_back(d.widget->game_object().name());
    rects.push_back(d.rect);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"pausePanel", "title", "btnResume", "timeText"}));
  EXPECT_EQ(rects[0], (ScreenRect{320.f, 180.f, 640.f, 360.f}));
  EXPECT_EQ(rects[1], (ScreenRect{540.f, 165.f, 200.f, 30.f}));
  EXPECT_EQ(rects[2], (ScreenRect{330.f, 200.f, 100.f, 40.f}));
  EXPECT_EQ(resume_btn.screen_rect(), rects[2]);
  // A window twice the size in both directions has no bars, so every number doubles.
  EXPECT_EQ(to_window(rects[0], 2560.f, 1440.f), (ScreenRect{640.f, 360.f, 1280.f, 720.f}));
}

// Children draw by z order, equal ones in the order they were added, at every depth; a layout
// kept from run to run gives the same answer each time.
TEST(Layout, ChildrenDrawByZAtEveryDepthAndAKeptLayoutAgrees) {
  World w;
  GameObject& canvas = w.create_object("canvas");
  canvas.add_component<Canvas>();
  // The return type is spelled out because a plain `auto` result would drop the reference.
  auto panel = [&](const char* name, GameObject& parent, int z) -> GameObject& {
    GameObject& o = w.create_object(name, &parent);
    o.add_component<Panel>().z_order = z;
    return o;
  };
  GameObject& top = panel("top", canvas, 1);
  panel("under", canvas, 0);
  GameObject& back = panel("back", canvas, 0);
  // Z is compared between siblings only: "back y" with 5 still draws before "top" with 1, and
  // "back x" with -1 still draws after its parent.
  panel("back y", back, 5);
  panel("back x", back, -1);
  panel("top b", top, 2);
  panel("top a", top, 0);
  panel("top a2", top, 0);
  w.step(0.02);
  auto names = [](const std::vector<WidgetDraw>& drawn) {
    std::vector<std::string> out;
    for (const WidgetDraw& d : drawn) out.push_back(d.widget->game_object().name());
    return out;
  };
  const std::vector<std::string> expected{"under", "back",  "back x", "back y",
                                          "top",   "top a", "top a2", "top b"};
  EXPECT_EQ(names(layout_widgets(w)), expected);
  WidgetLayout kept;
  EXPECT_EQ(names(kept.run(w)), expected);
  EXPECT_EQ(names(kept.run(w)), expected);
}

// Canvases are found as they come and go: a hidden or destroyed one draws nothing, one inside
// another is laid out with it, and equal sort orders keep the order the canvases were made in.
TEST(Layout, CanvasesThatComeAndGoAreLaidOutInTheirOrder) {
  World w;
  // Each canvas gets one text named after it, so the drawn names show the order of the canvases.
  auto canvas = [&](const char* name, GameObject* parent = nullptr) -> GameObject& {
    GameObject& c = w.create_object(name, parent);
    c.add_component<Canvas>();
    w.create_object(std::string(name) + " text", &c).add_component<Text>();
    return c;
  };
  auto drawn = [&] {
    std::vector<std::string> names;
    for (const WidgetDraw& d : layout_widgets(w)) names.push_back(d.widget->game_object().name());
    return names;
  };
  GameObject& first = canvas("first");
  GameObject& second = canvas("second");
  // Made after "second", yet its text is expected right behind that of "first": a nested canvas
  // takes its place from its parent.
  canvas("inner", &first);
  w.step(0.02);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"first text", "inner text", "second text"}));
  // No step follows, so the next layout must read the new sort order by itself.
  second.get_component<Canvas>()->sort_order = -1;
  EXPECT_EQ(drawn(), (std::vector<std::string>{"second text", "first text", "inner text"}));
  // Takes "inner" out as well, since it is a child of "first".
  first.set_active(false);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"second text"}));
  first.set_active(true);
  w.destroy(second);
  w.step(0.02);
  canvas("late");
  w.step(0.02);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"first text", "inner text", "late text"}));
}

// A window of another shape keeps the canvas's proportions: bars beside or above and below.
TEST(Letterbox, KeepsTheCanvasProportionsInAnyWindow) {
  struct Case {
    float w, h, scale;
    Vec2 offset;
  };
  // The scale is the smaller of w / 1280 and h / 720, and the offset is half of what is left over.
  // For 540x720 that is 540 / 1280 = 0.421875, a canvas 303.75 high and (720 - 303.75) / 2 =
  // 208.125 above it. For 2000x720 the height decides: scale 1 and (2000 - 1280) / 2 = 360 at each
  // side.
  for (const Case& c :
       {Case{1280.f, 720.f, 1.f, {0.f, 0.f}}, Case{540.f, 720.f, 0.421875f, {0.f, 208.125f}},
        Case{800.f, 600.f, 0.625f, {0.f, 75.f}}, Case{2000.f, 720.f, 1.f, {360.f, 0.f}}}) {
    Letterbox box = Letterbox::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y);
    // Going to the window and back must return the same point, but for float rounding.
    Vec2 back = box.to_reference(box.to_window({100.f, 200.f}));
    EXPECT_NEAR(back.x, 100.f, 1e-3f);
    EXPECT_NEAR(back.y, 200.f, 1e-3f);
  }
}

}  // namespace
}  // namespace skycar::ui
