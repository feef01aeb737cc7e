/*
 * Loads GamePlay once per level or vehicle and checks that the scene holds what the choice calls
 * for: enemies, parking zone, weapons, sounds and hit points. The choice is written to state()
 * before each load, because the scene is built from it, and the results are read back through the
 * world, the registry and the session. Level expectations come from the table below, while vehicle
 * hit points and landmark positions are read from the game's own data.
 */
#include <set>
#include <string>
#include <tuple>

#include "combat/damage_manager.hpp"
#include "content/asset_reader.hpp"
#include "content/city.hpp"
#include "gameplay/game_win_conditions.hpp"
#include "gameplay/level_controller.hpp"
#include "gameplay_scene_fixture.hpp"
#include "platform/packages/car/car.hpp"
#include "platform/packages/weapons/weapons.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/slider.hpp"
#include "platform/world/shape.hpp"

namespace skycar::testing {
namespace {

// What each level's objective text asks for.
struct LevelCase {
  int level;
  int flying_enemies;
  int robots;
  const char* parking;  // landmark, or empty
};

// A level has either enemies or a parking landmark here, not both: level 7 has two flying enemies
// and a robot, level 8 only the Hospital.
const LevelCase kLevels[] = {
    {1, 1, 0, ""},          {2, 0, 0, "PetrolStation"},
    {3, 0, 1, ""},          {4, 2, 0, ""},
    {5, 0, 0, "NancyHome"}, {6, 0, 0, "FoodStreet"},
    {7, 2, 1, ""},          {8, 0, 0, "Hospital"},
    {9, 4, 0, ""},          {10, 0, 0, "PetrolStation"},
    {11, 5, 0, ""},         {12, 0, 1, ""},
    {13, 0, 1, ""},         {14, 0, 1, ""},
    {15, 0, 1, ""},         {16, 0, 1, ""},
};

// Counts the tagged objects and also checks that each can take damage; a failure there is recorded
// without stopping the count.
int tagged(World& w, const char* tag) {
  int n = 0;
  for (GameObject* o : w.find_all_with_tag(tag)) {
    EXPECT_NE(o->get_component<DamageManager>(), nullptr) << tag;
    ++n;
  }
  return n;
}

TEST_F(GameplaySceneTest, EveryLevelCarriesWhatItsObjectiveAsksFor) {
  content::CityData city = content::read_city(content::read_asset(assets, "city.json"));
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    state().set_Level(c.level);
    ASSERT_TRUE(load("GamePlay"));
    auto* level = world().find_first<LevelController>();
    ASSERT_NE(level, nullptr);
    // For level 7 this is 2 + 1 = 3, and the session must hold the same total as the level's
    // controller.
    EXPECT_EQ(level->enemiesToKill, c.flying_enemies + c.robots);
    EXPECT_EQ(session().totalEnemiesTokill, c.flying_enemies + c.robots);
    EXPECT_EQ(tagged(world(), "FlyEnemy"), c.flying_enemies);
    EXPECT_EQ(tagged(world(), "RoboEnemy"), c.robots);
    GameObject* car = registry().groundCarRunning.get();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->compare_tag("Player"));
    // Compared before any step() call, so driving or falling has not moved the car from its start.
    expect_near(car->transform().position(), level->playerPosition->transform().position(), 1e-3f);

    auto* zone = world().find_first<GameWinConditions>();
    if (*c.parking) {
      ASSERT_NE(zone, nullptr);
      // The expected place is computed from the city data, so moving a landmark there does not
      // break this check.
      expect_near(zone->transform().position(), content::landmark_parking(city, c.parking), 1e-3f);
      ASSERT_TRUE(zone->parkingImageCanvas && zone->parkingImage);
      // The parking canvas must exist but start hidden.
      EXPECT_FALSE(zone->parkingImageCanvas->game_object().active_self());
      // A trigger reports the car's entry without blocking it, so the car can drive into the zone.
      EXPECT_TRUE(zone->game_object().get_component<BoxCollider>()->is_trigger());
    } else {
      EXPECT_EQ(zone, nullptr);
    }
  }
}

// A level's enemies of one kind share their synthesised sounds rather than each making its own.
TEST_F(GameplaySceneTest, EnemiesOfALevelShareTheirSounds) {
  state().set_Level(7);  // flying enemies and a robot
  ASSERT_TRUE(load("GamePlay"));
  // Sets of pointers, so they count distinct clip objects: two clips that merely sound alike would
  // still count as two.
  std::set<const AudioClip*> hits, shots;
  for (const char* tag : {"FlyEnemy", "RoboEnemy"}) {
    for (GameObject* enemy : world().find_all_with_tag(tag)) {
      const auto& hit = enemy->get_component<DamageManager>()->HitSound;
      ASSERT_EQ(hit.size(), 1u);
      ASSERT_NE(hit[0], nullptr);
      hits.insert(hit[0].get());
      for (WeaponLauncher* l : enemy->get_components_in_children<WeaponLauncher>()) {
        ASSERT_NE(l->FireSound, nullptr);
        shots.insert(l->FireSound.get());
      }
    }
  }
  EXPECT_EQ(hits.size(), 2u);  // one per kind
  // One clip for every launcher, across both enemy kinds. With three enemies in level 7, the two
  // flying ones must also share a hit sound for the count above to be 2.
  EXPECT_EQ(shots.size(), 1u);
}

// Both forms of every vehicle: tags, layer, hit points from the data, weapons in order and
// aimed at both enemy kinds, and a colour of their own.
TEST_F(GameplaySceneTest, EveryVehicleHasBothFormsArmedAndItsOwnHitPoints) {
  const auto& vehicles = assets.json("vehicles.json").at("vehicles");
  ASSERT_GE(vehicles.size(), 5u);
  std::set<std::tuple<float, float, float>> colours;
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    SCOPED_TRACE("vehicle " + std::to_string(i + 1));
    int hp = vehicles[i].at("hp").get<int>();
    // The selection counts from 1 while the list counts from 0, so vehicles[0] is chosen as item
    // 1.
    state().set_Itemselected(static_cast<int>(i) + 1);
    state().set_Level(3);
    ASSERT_TRUE(load("GamePlay"));
    EXPECT_EQ(session().PlayerHealth, hp);
    EXPECT_FLOAT_EQ(registry().uI.playerHealthSlider->max_value(), static_cast<float>(hp));

    // Shared by both forms. A failed ASSERT in here leaves only the lambda, and the test carries
    // on with the lines after the call.
    auto check_form = [&](GameObject& v, const char* tag) {
      EXPECT_TRUE(v.compare_tag(tag));
      EXPECT_EQ(v.layer(), world().layers().find("Player"));
      auto* weapons = v.get_component<WeaponController>();
      ASSERT_NE(weapons, nullptr);
      // Makes the indexing below valid; the order matters too, with the gun at 0 and the missile
      // pod at 1.
      ASSERT_EQ(weapons->WeaponLists.size(), 2u);
      EXPECT_EQ(weapons->WeaponLists[0]->game_object().name(), "Gun");
      EXPECT_FALSE(weapons->WeaponLists[0]->TrackTargets);
      EXPECT_EQ(weapons->WeaponLists[1]->game_object().name(), "MissilePod");
      for (const auto& launcher : weapons->WeaponLists) {
        EXPECT_TRUE(has_target_tag(launcher->TargetTag, "FlyEnemy"));
        EXPECT_TRUE(has_target_tag(launcher->TargetTag, "RoboEnemy"));
      }
    };
    GameObject& ground = *registry().groundCarRunning;
    check_form(ground, "Player");
    EXPECT_NE(ground.get_component<CarController>(), nullptr);
    Vec4 body = ground.get_component<ShapeRenderer>()->colour;
    colours.insert({body.x, body.y, body.z});

    controller().call("CarToFlyCar");
    // Fetched after the switch, since CarToFlyCar is what puts the flying form in play.
    GameObject& flying = *registry().flyingCarRunning;
    check_form(flying, "FlyCar");
    EXPECT_NE(flying.get_component<FlightSystem>(), nullptr);
    EXPECT_FALSE(flying.get_component<Rigidbody>()->use_gravity());
    // No damage has been dealt, so the flying form must carry the full hit points from the data.
    EXPECT_EQ(flying.get_component<DamageManager>()->HP, hp);
  }
  // Equal sizes mean that no two vehicles share a body colour, as the set would have merged them.
  EXPECT_EQ(colours.size(), vehicles.size());
}

}  // namespace
}  // namespace skycar::testing
