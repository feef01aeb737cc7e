/*
 * Tests where the objective marker points and how a world position is mapped to the canvas. The
 * first test loads two levels and compares the marker's target and distance label with the live
 * objects; the second calls the projection directly, with a camera left at its default place.
 */
#include <string>

#include "gameplay/game_win_conditions.hpp"
#include "gameplay/objective_marker.hpp"
#include "gameplay_scene_fixture.hpp"
#include "platform/ui/text.hpp"

namespace skycar::testing {
namespace {

// The marker points at what the objective asks for: the enemy to destroy on level 1, the petrol
// station's parking zone on level 2.
TEST_F(GameplaySceneTest, TheMarkerPointsAtTheTargetOfBothKindsOfObjective) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    play_level(level);
    step(2);
    auto* marker = world().find_first<ObjectiveMarker>();
    ASSERT_NE(marker, nullptr);
    auto target = marker->target();
    ASSERT_TRUE(target.has_value());
    GameObject* expected = level == 1 ? world().find_with_tag("FlyEnemy")
                                      : &world().find_first<GameWinConditions>()->game_object();
    ASSERT_NE(expected, nullptr);
    expect_near(*target, expected->transform().position(), 1e-3f);

    EXPECT_TRUE(shown("objectiveMarker"));
    EXPECT_TRUE(shown("objectiveMapIcon"));
    GameObject* car = world().find_with_tag("Player");
    ASSERT_NE(car, nullptr);
    // The label shows whole metres, so the distance is rounded to the nearest one, 49.6 becoming
    // 50.
    int metres = int(std::lround(glm::length(*target - car->transform().position())));
    std::string text = text_of("objectiveMarkerText");
    EXPECT_NE(text.find(std::to_string(metres) + " m"), std::string::npos) << text;
  }
}

TEST(ObjectiveMarkerProjection, AheadIsInViewBehindIsOnTheEdgeItsSideLiesOn) {
  skycar::testing::WorldFixture fixture;
  Transform& camera = fixture.world().create_object("camera").transform();
  ScreenPoint ahead = project_to_canvas(camera, 60.f, {0.f, 0.f, 50.f});
  EXPECT_TRUE(ahead.in_view);
  // A point straight ahead lands at 640, 360, the middle of a 1280 by 720 canvas.
  EXPECT_NEAR(ahead.at.x, 640.f, 1e-3f);
  EXPECT_NEAR(ahead.at.y, 360.f, 1e-3f);
  ScreenPoint right = project_to_canvas(camera, 60.f, {500.f, 0.f, 10.f});
  EXPECT_FALSE(right.in_view);
  EXPECT_GT(right.at.x, 1280.f);
  // Plain division by the negative depth would mirror this point: -5 / -40 is positive and falls
  // on the right. The result must stay on the left.
  ScreenPoint behind_left = project_to_canvas(camera, 60.f, {-5.f, 0.f, -40.f});
  EXPECT_FALSE(behind_left.in_view);
  EXPECT_LT(behind_left.at.x, 0.f);
}

}  // namespace
}  // namespace skycar::testing
