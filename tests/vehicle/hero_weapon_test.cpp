/*
 * Checks how HeroWeapon turns fire input into rounds and how it manages its set of launchers.
 * Touch input sets or clears its fire flag, and a later frame launches from the launcher that
 * CurrentWeapon selects. The armed helper builds a hero whose launchers record their index in
 * shots whenever a round is built, so tests can tell both how many rounds were fired and by which
 * launcher. Other tests cover switching, shared target tags and how the launcher list is filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vehicle_fixture.hpp"

namespace skycar::test {
namespace {

class HeroWeaponTest : public VehicleFixture {
 protected:
  // A HeroWeapon over `count` launchers that fire counted rounds.
  HeroWeapon& armed(int count, float interval = 0.f) {
    // The builder runs inside instantiate. It captures count and interval by value, but reaches
    // the world and shots through the fixture, so the launchers' templates must not be used after
    // the fixture is gone.
    Template t{"hero", [this, count, interval](GameObject& root) {
                 for (int i = 0; i < count; ++i) {
                   auto& l = world.create_object("launcher " + std::to_string(i), &root)
                                 .add_component<WeaponLauncher>();
                   l.FireInterval = interval;
                   // This inner builder runs once per round built, and its own copy of i ties the
                   // round to its launcher.
                   l.Projectile = {"Round", [this, i](GameObject& r) {
                                     shots.push_back(i);
                                     r.add_component<Bullet>();
                                   }};
                 }
                 root.add_component<HeroWeapon>();
               }};
    return *world.instantiate(t).get_component<HeroWeapon>();
  }
  input::TouchControls& touch = input.touch;
  std::vector<int> shots;  // launcher index of every round built
};

TEST_F(HeroWeaponTest, FireInputEdgesInOneFrame) {
  using Event = std::pair<const char*, bool>;  // input, pressed
  // The flag follows presses and releases, not what is still held. In the last case letting go of
  // Fire3 clears it although Fire1 stays down; in the third, pressing Fire3 sets it again after
  // Fire1 goes up.
  struct Case {
    const char* name;
    std::vector<const char*> held_before;
    bool fire_before;
    std::vector<Event> events;
    bool fire_after;
  };
  const std::vector<Case> cases = {
      {"Fire1 down", {}, false, {{"Fire1", true}}, true},
      {"Fire1 down and up", {}, false, {{"Fire1", true}, {"Fire1", false}}, false},
      {"Fire1 up, Fire3 down", {"Fire1"}, true, {{"Fire1", false}, {"Fire3", true}}, true},
      {"Fire3 up, Fire1 still held", {"Fire1", "Fire3"}, true, {{"Fire3", false}}, false},
  };
  HeroWeapon& hero = armed(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Releasing everything and running a frame uses up the edges left by the previous case.
    touch.release_all();
    frames(1);
    for (const char* name : c.held_before) touch.press_input(name);
    // This frame turns the presses above into plain held inputs, so the next frame sees just the
    // edges listed in events.
    frames(1);
    // Set by hand so that the starting state doesn't depend on how the setup frames handled the
    // input.
    hero.fire = c.fire_before;
    for (auto [name, pressed] : c.events)
      pressed ? touch.press_input(name) : touch.release_input(name);
    frames(1);
    EXPECT_EQ(hero.fire, c.fire_after);
  }
}

TEST_F(HeroWeaponTest, FiringStartsAndStopsOnTheFrameAfterTheInput) {
  HeroWeapon& hero = armed(2);
  hero.CurrentWeapon = 1;
  touch.press_input("Fire1");
  // The press is seen in this frame but nothing is launched yet. The next three frames fire one
  // round each, as the interval is 0.
  frames(1);
  EXPECT_TRUE(shots.empty());
  frames(3);
  EXPECT_EQ(shots, (std::vector<int>{1, 1, 1}));
  touch.release_input("Fire1");
  frames(1);
  EXPECT_EQ(shots.size(), 4u) << "the frame the input goes up still fires";
  frames(3);
  EXPECT_EQ(shots.size(), 4u);
}

TEST_F(HeroWeaponTest, SwitchWrapsAndAnInvalidIndexFiresNothing) {
  HeroWeapon& three = armed(3);
  three.CurrentWeapon = 2;
  three.SwitchWeapon();
  EXPECT_EQ(three.CurrentWeapon, 0);
  // The first hero is switched off so that the frames below run with just the second one active.
  three.game_object().set_active(false);

  HeroWeapon& two = armed(2);
  frames(1);
  two.LaunchWeapon(5);
  // The bad index is stored, not rejected: with launchers 0 and 1, index 5 gives a null current
  // weapon, and the later call without an argument must cope with it too.
  EXPECT_EQ(two.CurrentWeapon, 5);
  EXPECT_EQ(two.GetCurrentWeapon(), nullptr);
  frames(1);
  two.LaunchWeapon();
  EXPECT_TRUE(shots.empty());
  for (auto& l : two.WeaponLists) EXPECT_FALSE(l->OnActive);
}

TEST_F(HeroWeaponTest, LaunchersShareTheSetsTargetTags) {
  HeroWeapon& hero = armed(2);
  frames(1);
  EXPECT_EQ(*hero.TargetTag, std::vector<std::string>{"Enemy"});
  (*hero.TargetTag)[0] = "FlyEnemy";
  // The launchers see the edited tag because they share the hero's list instead of holding copies.
  // A round launched afterwards carries it as well.
  for (auto& l : hero.WeaponLists) EXPECT_TRUE(has_target_tag(l->TargetTag, "FlyEnemy"));
  hero.LaunchWeapon(0);
  EXPECT_TRUE(has_target_tag(world.find_all<Bullet>().at(0)->TargetTag, "FlyEnemy"));
}

TEST_F(HeroWeaponTest, GathersOnlyActiveLaunchersAndKeepsASceneListWhenThereAreNone) {
  Template t{"hero", [](GameObject& root) {
               World& w = root.world();
               w.create_object("a", &root).add_component<WeaponLauncher>();
               GameObject& off = w.create_object("off", &root);
               off.add_component<WeaponLauncher>();
               off.set_active(false);
               w.create_object("b", &root).add_component<WeaponLauncher>();
               root.add_component<HeroWeapon>();
             }};
  HeroWeapon& hero = *world.instantiate(t).get_component<HeroWeapon>();
  ASSERT_EQ(hero.WeaponLists.size(), 2u);
  // The inactive launcher is skipped without leaving a gap, so b takes index 1 right after a.
  EXPECT_EQ(hero.WeaponLists[1]->game_object().name(), "b");

  auto& elsewhere = world.create_object("elsewhere").add_component<WeaponLauncher>();
  Template bare{"bare", [&elsewhere](GameObject& root) {
                  // This launcher is not under the hero, so gathering finds none and the list
                  // assigned here must survive.
                  root.add_component<HeroWeapon>().WeaponLists = {&elsewhere};
                }};
  HeroWeapon& scene_set = *world.instantiate(bare).get_component<HeroWeapon>();
  ASSERT_EQ(scene_set.WeaponLists.size(), 1u);
  EXPECT_EQ(scene_set.WeaponLists[0].get(), &elsewhere);
}

}  // namespace
}  // namespace skycar::test
