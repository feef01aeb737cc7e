/*
 * Checks state with two different lifetimes. LevelSession and GameObjectsContainer are components
 * found through Instance; they die with their scene, and a reload brings new ones with
 * construction values. Within a scene the registered component wins and a second one is destroyed
 * at the next step, unless SetInstance has registered it first. RewardStoreFlags belongs to the
 * world instead, so it lasts through scene loads and falls back to its defaults on a restart.
 */
#include <gtest/gtest.h>

#include "state/game_objects_container.hpp"
#include "state/level_session.hpp"
#include "state/reward_store_flags.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

class SessionStateTest : public ::testing::Test, public testing::WorldFixture {
 protected:
  // Both components sit on one object, so a single load supplies a registered instance of each
  // type.
  SessionStateTest() {
    scene("Gameplay", [](World& w) {
      GameObject& registry = w.create_object("GameObjectsContainer");
      registry.add_component<LevelSession>();
      registry.add_component<GameObjectsContainer>();
    });
  }
};

// Both registries follow the same rule; run each check for both.
template <class T>
void second_component_is_destroyed(testing::WorldFixture& fx) {
  fx.load("Gameplay");
  T* first = T::Instance(fx.world());
  ASSERT_NE(first, nullptr);
  GameObject& extra = fx.world().create_object("extra");
  // Held through a Ref because the component is gone after the step, when its state is tested
  // again.
  Ref<T> second = &extra.add_component<T>();
  // Checked before the step as well: the second component must not take over even while it still
  // exists.
  EXPECT_EQ(T::Instance(fx.world()), first);
  fx.step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(extra.alive());  // only the component goes
  EXPECT_EQ(fx.world().find_all<T>().size(), 1u);
  EXPECT_EQ(T::Instance(fx.world()), first);
}

TEST_F(SessionStateTest, SecondComponentInTheSceneIsDestroyed) {
  second_component_is_destroyed<LevelSession>(*this);
  second_component_is_destroyed<GameObjectsContainer>(*this);
}

TEST_F(SessionStateTest, AfterASceneReloadInstanceIsTheNewScenesComponent) {
  load("Gameplay");
  Ref<LevelSession> old_constants = LevelSession::Instance(world());
  Ref<GameObjectsContainer> old_registry = GameObjectsContainer::Instance(world());
  // Both values are moved away from their defaults, so a leftover component would show true and 10
  // where a fresh one shows false and 500.
  old_constants->isLevelWin = true;
  old_constants->PlayerHealth = 10;
  step();
  load("Gameplay");
  EXPECT_FALSE(old_constants);
  EXPECT_FALSE(old_registry);
  LevelSession* fresh = LevelSession::Instance(world());
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isLevelWin);
  EXPECT_EQ(fresh->PlayerHealth, 500);
  EXPECT_TRUE(fresh->alive());
  EXPECT_NE(GameObjectsContainer::Instance(world()), nullptr);
}

TEST_F(SessionStateTest, InstanceIsEmptyWithoutAScene) {
  EXPECT_EQ(LevelSession::Instance(world()), nullptr);
  EXPECT_EQ(GameObjectsContainer::Instance(world()), nullptr);
}

TEST_F(SessionStateTest, ConstructionValues) {
  LevelSession& c = world().create_object("c").add_component<LevelSession>();
  EXPECT_EQ(c.currentPlayerType, LevelSession::CurrentPlayerType::GroundCar);
  EXPECT_FALSE(c.isLevelWin || c.isLevelFail || c.isLevelPause || c.playerDeadCalled);
  EXPECT_EQ(c.PlayerHealth, 500);
  EXPECT_EQ(c.time, 0.f);
  EXPECT_EQ(c.enemiesToKill + c.totalEnemiesTokill + c.totalPointsToReach + c.pointsToReach, 0);
}

TEST_F(SessionStateTest, RegistrySetterReplacesTheInstance) {
  load("Gameplay");
  GameObject& holder = world().create_object("other");
  holder.set_active(false);  // not awake yet
  auto& other = holder.add_component<GameObjectsContainer>();
  // Registered while its object is inactive. When it wakes it finds itself as the instance, so the
  // rule that destroys a second component does not apply to it.
  GameObjectsContainer::SetInstance(world(), &other);
  EXPECT_EQ(GameObjectsContainer::Instance(world()), &other);
  holder.set_active(true);  // it is the registered one, so it stays
  step();
  EXPECT_EQ(GameObjectsContainer::Instance(world()), &other);
}

TEST_F(SessionStateTest, PlayerTypeIsShownByName) {
  load("Gameplay");
  // The class is registered under this name and not its C++ one, so lookups have to use it.
  const ClassInfo* info = world().classes().find("Constants1");
  ASSERT_NE(info, nullptr);
  Component* self = LevelSession::Instance(world());
  // Enum values pass as their names in both directions, so scripts do not depend on the numbers
  // behind them.
  info->find("currentPlayerType")->write(world(), self, parse_value("FlyingCar"));
  EXPECT_EQ(LevelSession::Instance(world())->currentPlayerType,
            LevelSession::CurrentPlayerType::FlyingCar);
  EXPECT_EQ(to_text(info->find("currentPlayerType")->read(world(), self)), "FlyingCar");
  EXPECT_EQ(to_text(info->find("isLevelWin")->read(world(), self)), "false");
}

TEST_F(SessionStateTest, GlobalConstantsArePerWorldAndReachableByName) {
  const ClassInfo* info = world().classes().find("GlobalConstant");
  ASSERT_NE(info, nullptr);
  // The component argument is null because these values belong to the world and not to an object.
  EXPECT_EQ(to_text(info->find("isPause")->read(world(), nullptr)), "false");
  EXPECT_EQ(to_text(info->find("watchVideo")->read(world(), nullptr)), "1");
  info->find("watchVideo")->write(world(), nullptr, parse_value("3"));
  // One value is set by name and read in C++, the other the reverse, which shows that both ways
  // reach the same storage.
  RewardStoreFlags::of(world()).isPause = true;
  EXPECT_EQ(RewardStoreFlags::of(world()).watchVideo, 3);
  EXPECT_EQ(to_text(info->find("isPause")->read(world(), nullptr)), "true");

  load("Gameplay");  // class-wide values outlive scenes
  EXPECT_TRUE(RewardStoreFlags::of(world()).isPause);
  restart();
  EXPECT_FALSE(RewardStoreFlags::of(world()).isPause);
  EXPECT_EQ(RewardStoreFlags::of(world()).watchVideo, 1);
}

}  // namespace
}  // namespace skycar
