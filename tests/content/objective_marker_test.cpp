/*
 * Checks the objective marker in the game's own scenes and its helper functions on their own. The
 * scene tests load levels, run a few frames so that the marker can follow the target, then compare
 * what is shown with the positions of the world's objects. The others give hand-picked numbers to
 * the steps behind the marker: projecting a world point onto the canvas, listing the HUD
 * rectangles to avoid, finding a free spot among them and choosing the arrow. Canvas coordinates
 * start at the top left, with y growing downwards.
 */
#include <string>

#include "content/ui_builder.hpp"
#include "gameplay/game_win_conditions.hpp"
#include "gameplay/marker_room.hpp"
#include "gameplay/objective_marker.hpp"
#include "gameplay_scene_fixture.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/minimap.hpp"

namespace skycar::testing {
namespace {

// The marker points at what the objective asks for: the enemy to destroy on level 1, the petrol
// station's parking zone on level 2.
TEST_F(GameplaySceneTest, TheMarkerPointsAtTheTargetOfBothKindsOfObjective) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    play_level(level);
    step(2);
    // play_level loads the scene anew, so the marker, the target and the car are looked up again
    // for each level and not kept from the one before.
    auto* marker = world().find_first<ObjectiveMarker>();
    ASSERT_NE(marker, nullptr);
    auto target = marker->target();
    ASSERT_TRUE(target.has_value());
    // The expected object is found without asking the marker: by tag on level 1, and on level 2 as
    // the object that carries GameWinConditions.
    GameObject* expected = level == 1 ? world().find_with_tag("FlyEnemy")
                                      : &world().find_first<GameWinConditions>()->game_object();
    ASSERT_NE(expected, nullptr);
    expect_near(*target, expected->transform().position(), 1e-3f);

    EXPECT_TRUE(shown("objectiveMarker"));
    EXPECT_TRUE(shown("objectiveMapIcon"));
    GameObject* car = world().find_with_tag("Player");
    ASSERT_NE(car, nullptr);
    // The distance is rounded to the nearest metre, so 97.6 must read "98 m". Only this part of
    // the text is searched for, as the label may hold an arrow too.
    int metres = int(std::lround(glm::length(*target - car->transform().position())));
    std::string text = text_of("objectiveMarkerText");
    EXPECT_NE(text.find(std::to_string(metres) + " m"), std::string::npos) << text;
  }
}

TEST(ObjectiveMarkerProjection, AheadIsInViewBehindIsOnTheEdgeItsSideLiesOn) {
  skycar::testing::WorldFixture fixture;
  Transform& camera = fixture.world().create_object("camera").transform();
  // The camera is at the origin looking along +z, so a point straight ahead lands on the middle of
  // the 1280 by 720 canvas.
  ScreenPoint ahead = project_to_canvas(camera, 60.f, {0.f, 0.f, 50.f});
  EXPECT_TRUE(ahead.in_view);
  EXPECT_NEAR(ahead.at.x, 640.f, 1e-3f);
  EXPECT_NEAR(ahead.at.y, 360.f, 1e-3f);
  // 500 m to the side and 10 m ahead is about 89 degrees off the axis, far outside a 60 degree
  // view, yet still in front. It must land past the right edge.
  ScreenPoint right = project_to_canvas(camera, 60.f, {500.f, 0.f, 10.f});
  EXPECT_FALSE(right.in_view);
  EXPECT_GT(right.at.x, 1280.f);
  // Dividing by a negative depth would mirror the point: -5 / -40 is positive, which is to the
  // right. The marker would then send the player the wrong way, so the result must stay on the
  // left.
  ScreenPoint behind_left = project_to_canvas(camera, 60.f, {-5.f, 0.f, -40.f});
  EXPECT_FALSE(behind_left.in_view);
  EXPECT_LT(behind_left.at.x, 0.f);
}

// Wherever the target lies, the marker never covers another part of the HUD (the tutorial's
// hint in level 1, the boxes, buttons and minimap), and nothing of it leaves the screen.
TEST_F(GameplaySceneTest, TheMarkerKeepsClearOfTheHudAtEveryHeading) {
  for (int level : {1, 4}) {
    play_level(level);
    // The tutorial hint is switched on by hand, so that level 1 is tested with this extra panel to
    // avoid.
    if (level == 1) world().find_object("CarToFlyCarTutorialPanel")->set_active(true);
    GameObject* car = world().find_with_tag("Player");
    ASSERT_NE(car, nullptr);
    auto* marker = world().find_first<ObjectiveMarker>();
    // Turning the car in steps of 20 degrees gives 18 headings, from 0 to 340, so the target
    // passes ahead, to both sides and behind.
    for (int heading = 0; heading < 360; heading += 20) {
      SCOPED_TRACE("level " + std::to_string(level) + ", heading " + std::to_string(heading));
      car->transform().set_rotation(glm::angleAxis(glm::radians(float(heading)), kUp));
      step(3);
      ASSERT_TRUE(shown("objectiveMarker"));
      EXPECT_FALSE(marker->coversHud());
      ui::ScreenRect box = marker->marker->get_component<ui::Widget>()->screen_rect();
      EXPECT_GE(box.x, 0.f);
      EXPECT_GE(box.y, 0.f);
      EXPECT_LE(box.x + box.w, ui::kReferenceWidth);
      EXPECT_LE(box.y + box.h, ui::kReferenceHeight);
    }
  }
}

// Spots are centres of the marker, not corners. With a height of 40, the highest centre that keeps
// the marker on the screen is y = 20, as the second case expects. When obstacles fill the screen
// the centre is returned although it is covered too, so a caller that needs a free spot must ask
// fits().
TEST(MarkerRoom, FindsTheFirstClearSpotOnTheWayInside) {
  const Vec2 size{100.f, 40.f}, centre{640.f, 360.f};
  const ui::ScreenRect timer{392.f, 14.f, 150.f, 52.f};
  struct Case {
    const char* what;
    Vec2 wanted;
    std::vector<ui::ScreenRect> obstacles;
    Vec2 expected;
  };
  const Case cases[] = {
      {"a free spot is kept", {300.f, 300.f}, {timer}, {300.f, 300.f}},
      {"cut by the top edge: pulled in", {640.f, 0.f}, {}, {640.f, 20.f}},
      {"no room anywhere: the centre", {100.f, 100.f}, {ui::kReferenceScreen}, centre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 at = MarkerRoom{ui::kReferenceScreen, c.obstacles}.clear_spot(c.wanted, centre, size);
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
  }
  // On the timer: it slides towards the centre and stops just below it.
  MarkerRoom room{ui::kReferenceScreen, {timer}};
  // The wanted spot is the timer's own centre (392 + 75, 14 + 26). On the way to the screen's
  // centre the marker is still beside x = 492 when its top passes the timer's bottom at 66, so it
  // gets free downwards and not sideways. The 8 pixels below allow for the search moving in steps.
  Vec2 at = room.clear_spot({467.f, 40.f}, centre, size);
  EXPECT_TRUE(room.fits(at, size));
  float top = at.y - size.y / 2.f, timer_bottom = timer.y + timer.h;
  EXPECT_GE(top, timer_bottom);
  EXPECT_LT(top, timer_bottom + 8.f);
}

// What counts as HUD to keep clear of: boxes, buttons and labels with something to show, the
// banner's strip and the shown minimap; not clear layout panels, empty labels, full-screen
// dimmers or what the marker is told to ignore.
TEST(MarkerRoom, TheHudToKeepClearOfIsWhatIsDrawnThere) {
  WorldFixture fixture;
  World& world = fixture.world();
  content::UiBuilder ui(world);
  GameObject& canvas = ui.canvas("hud");
  ui.panel(canvas, "box", ui::UiRect::pixels(10, 10, 100, 50), {0, 0, 0, 0.6f});
  ui.panel(canvas, "layout", ui::UiRect::pixels(200, 10, 100, 50), ui::kClear);
  ui.label(canvas, "empty", ui::UiRect::pixels(400, 10, 100, 50), "");
  ui.label(canvas, "words", ui::UiRect::pixels(600, 10, 100, 50), "HP");
  ui.panel(canvas, "dimmer", ui::UiRect::fill(), {0, 0, 0, 0.5f});
  GameObject& flash = ui.panel(canvas, "flash", ui::UiRect::pixels(0, 0, 1280, 30), {1, 0, 0, 1});
  ui.panel(canvas, "hidden", ui::UiRect::pixels(800, 10, 100, 50), {0, 0, 0, 1}, false);
  GameObject& map = world.create_object("map");
  auto& camera = map.add_component<Camera>();
  camera.overlay = true;
  camera.viewport = {0.5f, 0.5f, 0.25f, 0.25f};
  map.add_component<MinimapOverlay>();
  fixture.step();

  // The flash is opaque and would count as an obstacle, so its absence from the result shows that
  // the skip list works.
  const GameObject* skip[] = {&flash};
  std::vector<ui::ScreenRect> found = hud_obstacles(world, skip);
  // The minimap's rectangle is its camera's viewport scaled to the canvas: 0.5 * 1280 = 640, 0.5 *
  // 720 = 360, 0.25 * 1280 = 320 and 0.25 * 720 = 180. The comparison also fixes the order,
  // widgets first and the minimap last.
  const std::vector<ui::ScreenRect> expected = {
      {10, 10, 100, 50}, {600, 10, 100, 50}, {640, 360, 320, 180}};
  EXPECT_EQ(found, expected);

  // No frame runs between this change and the next call, so hud_obstacles has to read the flag at
  // the time it is called.
  map.get_component<MinimapOverlay>()->is_shown = false;
  EXPECT_EQ(hud_obstacles(world, skip).size(), 2u) << "a hidden minimap is no obstacle";
}

// In view, the direction is ignored: (500, -300) still gives the downward sign. Out of view, y
// grows downwards as on the canvas, so (0, -1) is the up arrow and (1, -1) the one up and to the
// right.
TEST(ObjectiveMarkerSign, PointsDownAtATargetInViewElseAlongTheWayToIt) {
  struct Case {
    bool in_view;
    Vec2 towards;
    std::string_view sign;
  };
  const Case cases[] = {
      {true, {500.f, -300.f}, "\u25BC"}, {false, {1.f, 0.f}, "\u2192"},
      {false, {-1.f, 0.f}, "\u2190"},    {false, {0.f, -1.f}, "\u2191"},
      {false, {0.f, 1.f}, "\u2193"},     {false, {1.f, -1.f}, "\u2197"},
      {false, {-1.f, 1.f}, "\u2199"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(marker_sign(c.in_view, c.towards), c.sign) << c.towards.x << "," << c.towards.y;
}

}  // namespace
}  // namespace skycar::testing
