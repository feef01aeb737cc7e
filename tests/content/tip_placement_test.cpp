/*
 * Checks where the tutorial's tips are placed so that they do not hide what the player needs to
 * see. choose_place is tested alone with fixed rectangles, then the whole path is run in level 1.
 * There the tests put the enemies at a world point the camera sees under a tip, step the world,
 * and compare the tip's new rectangle with the target, the marker or a warning. seen_at goes from
 * canvas to world, and project_to_canvas goes back again for the checks.
 */
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/health_bar_alarm.hpp"
#include "gameplay/objective_marker.hpp"
#include "gameplay/tip_placement.hpp"
#include "gameplay/tutorial_handler.hpp"
#include "gameplay_scene_fixture.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widget.hpp"
#include "platform/world/camera.hpp"

namespace skycar::testing {
namespace {

TEST(TipPlacement, StaysWhileClearElseTakesTheFirstClearPlace) {
  // The first place covers x 900 to 1240 and y 200 to 370, the second x 260 to 600 and y 100 to
  // 270. The rectangle called between lies in the gap and touches neither.
  const std::vector<ui::ScreenRect> places = {{900, 200, 340, 170}, {260, 100, 340, 170}};
  const ui::ScreenRect on_right{1000, 250, 40, 40}, on_left{300, 150, 40, 40},
      between{700, 300, 40, 40};
  struct Case {
    std::size_t current;
    std::vector<ui::ScreenRect> keep_clear;
    // Empty when no place is clear, as with obstacles on both sides.
    std::optional<std::size_t> chosen;
  } cases[] = {
      {0, {}, 0},
      {1, {}, 1},  // clear where it is: no jump back to the first
      {0, {between}, 0},
      {0, {on_right}, 1},
      {1, {on_left}, 0},
      {1, {on_right}, 1},
      {0, {on_right, on_left}, std::nullopt},
      {0, {{1239, 369, 10, 10}}, 1},  // touching the corner from inside
      {0, {{1240, 370, 10, 10}}, 0},  // just outside
  };
  // The last two cases fix the edge: an obstacle at (1239, 369) shares one pixel with the first
  // place and moves the tip, while one at (1240, 370) only meets its corner and does not.
  for (const Case& c : cases)
    EXPECT_EQ(choose_place(places, c.current, c.keep_clear), c.chosen)
        << "from " << c.current << " with " << c.keep_clear.size() << " to keep clear";
}

// A world point the camera sees at that canvas point, `distance` metres ahead.
Vec3 seen_at(const Camera& camera, Vec2 canvas, float distance) {
  // Undoes the projection. On a 1280 by 720 canvas, the point (960, 180) becomes (0.5, 0.5), with
  // y flipped because the canvas counts downwards. At 60 degrees and 40 m ahead that is about 20.5
  // m to the right and 11.5 m up in the camera's own axes, which are then turned and moved into
  // the world.
  float tan_half = std::tan(glm::radians(camera.field_of_view) * 0.5f);
  float aspect = ui::kReferenceWidth / ui::kReferenceHeight;
  Vec2 ndc{canvas.x / (ui::kReferenceWidth / 2.f) - 1.f,
           1.f - canvas.y / (ui::kReferenceHeight / 2.f)};
  Vec3 local{ndc.x * tan_half * aspect * distance, ndc.y * tan_half * distance, distance};
  const Transform& t = camera.transform();
  return t.position() + t.rotation() * local;
}

class TipPlacementTest : public GameplaySceneTest {
 protected:
  // Gives the rectangle as laid out for drawing, so a hidden widget is not found. That marks the
  // test as failed but does not stop it, and the empty rectangle returned goes into the checks
  // that follow.
  ui::ScreenRect rect_of(std::string_view name) {
    for (const ui::WidgetDraw& d : ui::layout_widgets(world()))
      if (d.widget->game_object().name() == name) return d.rect;
    ADD_FAILURE() << name << " is not drawn";
    return {};
  }
  static bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    // Strict comparisons, so rectangles that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

// The target seen under the tip sends the tips to the other side, clear of the target, its
// marker and the middle of the view; a tip shown later comes up there too.
TEST_F(TipPlacementTest, TipsLeaveTheTargetAndItsMarkerInSight) {
  play_level(1);
  auto& tutorial = *world().find_first<TutorialHandler>();
  tutorial.StartCarToFlyCarTutorial();
  step(2);
  auto& placement = *world().find_first<TipPlacement>();
  EXPECT_EQ(placement.place, 0);
  ui::ScreenRect tip = rect_of("CarToFlyCarTutorialPanel");

  Camera& camera = *main_camera(world());
  // The point is worked out after the frames above have run, from the tip's actual rectangle and
  // the camera's current pose.
  Vec3 target = seen_at(camera, {tip.x + tip.w / 2.f, tip.y + tip.h / 2.f}, 40.f);
  // All enemies of both kinds go to the same point, so it does not matter which of them the marker
  // picks as its target.
  for (std::string_view tag : {"FlyEnemy", "RoboEnemy"})
    for (GameObject* enemy : world().find_all_with_tag(tag))
      enemy->transform().set_position(target);
  step(2);
  EXPECT_EQ(placement.place, 1);
  // This tip is first shown after the move, so it shows that the chosen place holds for new tips
  // and not just for the one that was moved.
  tutorial.StartMissileShootTutorial();
  step();

  // A square of 2 by 2 pixels stands for the middle of the view.
  const ui::ScreenRect centre{ui::kReferenceWidth / 2.f - 1.f, ui::kReferenceHeight / 2.f - 1.f,
                              2.f, 2.f};
  // The target is projected again with the camera as it is after the steps. If it were out of
  // view, the checks below would pass without proving anything, so the test stops here.
  ScreenPoint seen = project_to_canvas(camera.transform(), camera.field_of_view, target);
  ASSERT_TRUE(seen.in_view);
  ScreenPoint car = project_to_canvas(camera.transform(), camera.field_of_view,
                                      registry().groundCarRunning->transform().position());
  for (std::string_view name : {"CarToFlyCarTutorialPanel", "MissileShootTutorialPanel"}) {
    tip = rect_of(name);
    EXPECT_FALSE(tip.contains(seen.at)) << name;
    EXPECT_FALSE(overlap(tip, rect_of("objectiveMarker"))) << name;
    EXPECT_FALSE(overlap(tip, centre)) << name;
    EXPECT_FALSE(tip.contains(car.at)) << name;
  }
}

// With a warning up as well, the tips find a place clear of both the target and the warning.
TEST_F(TipPlacementTest, TipsLeaveWarningsVisibleToo) {
  play_level(1);
  controller().call("CarToFlyCar");
  world().find_first<TutorialHandler>()->StartUpTutorial();
  step(2);
  auto& placement = *world().find_first<TipPlacement>();
  // A share of health is at most 1, so a limit of 2 brings up the warning without any damage to
  // the player.
  world().find_first<HealthBarAlarm>()->lowShare = 2.f;  // any health is low
  step(2);
  ASSERT_TRUE(shown("lowHealthWarning"));
  Camera& camera = *main_camera(world());
  // The second round carries on from the place chosen in the first, with the enemies moved under
  // another one.
  for (std::size_t under : {0, 2}) {
    ui::ScreenRect covered = placement.places[under].resolve(ui::kReferenceScreen);
    Vec3 target = seen_at(camera, {covered.x + covered.w / 2.f, covered.y + covered.h / 2.f}, 40.f);
    for (std::string_view tag : {"FlyEnemy", "RoboEnemy"})
      for (GameObject* enemy : world().find_all_with_tag(tag))
        enemy->transform().set_position(target);
    step(2);
    ui::ScreenRect tip = rect_of("UpTutorialPanel");
    ScreenPoint seen = project_to_canvas(camera.transform(), camera.field_of_view, target);
    // Leaving the covered place is not enough by itself: the new one must also be clear of the
    // target as the camera sees it now and of the warning.
    EXPECT_NE(placement.place, int(under));
    EXPECT_FALSE(tip.contains(seen.at)) << "target under place " << under;
    EXPECT_FALSE(overlap(tip, rect_of("lowHealthWarning"))) << "target under place " << under;
  }
}

}  // namespace
}  // namespace skycar::testing
