/*
 * Guards the strings under which classes and members are looked up at run time. The fixture
 * registers the game content on a test world; one test resolves class names through the world's
 * catalogue, the other looks members up in each class's own ClassInfo. The authored strings are
 * lookup keys, so their spelling has to stay as it is even where it looks mistaken.
 */
#include <gtest/gtest.h>

#include "combat/enemy_car_patrol.hpp"
#include "combat/enemy_patrol.hpp"
#include "combat/weapon_controller_ai.hpp"
#include "common/frame_rate_label.hpp"
#include "content/content.hpp"
#include "frontend/menu_car_patrol.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "state/game_data.hpp"
#include "state/level_session.hpp"
#include "state/reward_store_flags.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

struct AuthoredNamesTest : ::testing::Test, testing::WorldFixture {
  AuthoredNamesTest() {
    register_content(world(), config);
    RewardStoreFlags::of(world());
  }
};

// Scripts, data files and saved scenes name classes and members as they were authored; the
// C++ names behind them were made clearer without changing what they answer to.
TEST_F(AuthoredNamesTest, ClassesAnswerToTheirAuthoredNames) {
  struct Case {
    const char* authored;
    const ClassInfo& info;
  };
  const Case cases[] = {
      {"Constants1", ClassInfo::of<LevelSession>()},
      {"GlobalConstant", ClassInfo::of<RewardStoreFlags>()},
      {"FPSCS", ClassInfo::of<FrameRateLabel>()},
      {"EnemyPetrolling", ClassInfo::of<EnemyPatrol>()},
      {"EnemyAICarPetrolling", ClassInfo::of<EnemyCarPatrol>()},
      {"MainMenuAICarPetrolling", ClassInfo::of<MenuCarPatrol>()},
      {"weaponControllerAI", ClassInfo::of<WeaponControllerAI>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.authored);
    // Comparing addresses proves that the name leads to this very class record, and not to another
    // class that claims the same name.
    EXPECT_EQ(world().classes().find(c.authored), &c.info);
  }
}

TEST_F(AuthoredNamesTest, MembersAnswerToTheirAuthoredNames) {
  struct Case {
    const ClassInfo& info;
    const char* member;
  };
  const Case cases[] = {
      {ClassInfo::of<EnemyPatrol>(), "StopPetrolling"},
      {ClassInfo::of<EnemyCarPatrol>(), "StopPetrolling"},
      {ClassInfo::of<GameData>(), "GetDefultGun"},
      {ClassInfo::of<GameData>(), "GetToutial"},
      {ClassInfo::of<input::TouchControlLayer>(), "ChangeOccour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // Only the presence of the member is checked; nothing is called.
    EXPECT_NE(c.info.find(c.member), nullptr);
  }
}

}  // namespace
}  // namespace skycar
