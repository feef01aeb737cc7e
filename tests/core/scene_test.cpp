/*
 * Checks what a World keeps, drops and finds: scene switches, single-instance components, searches
 * by type and tag, layer masks, and the journal of moved objects. The fixture registers two scenes
 * that each build a Store, which survives loading, and a Marker, which does not, so a switch shows
 * what was kept or replaced. Called between frames, load_scene has switched by the time it
 * returns; called from an update, it waits for the end of the step. The searches leave out
 * inactive objects and those whose destruction is still pending.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

struct Switcher : Behaviour<Switcher> {
  static constexpr std::string_view kClassName = "Switcher";
  std::string seen;
  // Asks for B and reads the active scene straight after, so seen tells whether the switch waited.
  void update() override {
    world().load_scene("B");
    seen = world().active_scene();
  }
};

struct Store : Behaviour<Store>, SingleInstance<Store> {
  static constexpr std::string_view kClassName = "Store";
  int value = 0;
  void awake() override {
    // Only the Store that wins the claim is marked to survive loading. A later one fails the claim
    // and is destroyed, without its object being kept.
    if (claim_or_destroy(*this)) world().dont_destroy_on_load(game_object());
  }
};

struct Marker : Behaviour<Marker>, SingleInstance<Marker> {
  static constexpr std::string_view kClassName = "Marker";
  int id = 0;
};

struct SceneFixture : ::testing::Test {
  World w;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
  void SetUp() override {
    w.log().add_sink(log);
    for (const char* name : {"A", "B"}) {
      // The name is captured by copy because the builder runs at load time, long after the loop
      // variable is gone; the string literal it points to lives on.
      w.scenes().add(name, [name](World& world) {
        world.create_object(std::string("store of ") + name).add_component<Store>().value = 1;
        // The id is the scene's letter, so a test can tell which scene a Marker came from.
        world.create_object(std::string("marker of ") + name).add_component<Marker>().id = name[0];
      });
    }
  }
};

TEST_F(SceneFixture, SwitchKeepsSurvivorsAndDropsTheRest) {
  ASSERT_TRUE(w.load_scene("A"));
  Store* first = Store::Instance(w);
  // Differs from the 1 that the builders set, so the value after the switch shows whose Store is
  // left.
  first->value = 42;
  ASSERT_TRUE(w.load_scene("B"));
  EXPECT_EQ(w.active_scene(), "B");
  EXPECT_EQ(Store::Instance(w), first);  // the newcomer destroyed itself
  EXPECT_EQ(Store::Instance(w)->value, 42);
  EXPECT_EQ(w.find_object("marker of A"), nullptr);
  EXPECT_EQ(Marker::Instance(w)->id, 'B');  // the dead registration is replaced
  w.step(1.0 / 60);
  EXPECT_EQ(w.find_all<Store>().size(), 1u);
  EXPECT_NE(w.find_object("store of B"), nullptr);  // the object stays, its component went
}

TEST_F(SceneFixture, UnknownSceneIsLoggedAndChangesNothing) {
  w.load_scene("A");
  EXPECT_FALSE(w.load_scene("Nowhere"));
  EXPECT_EQ(w.active_scene(), "A");
  EXPECT_TRUE(log->contains("Nowhere"));
  // A failed load must not clear the current scene before it finds that the name is unknown.
  EXPECT_NE(w.find_object("marker of A"), nullptr);
}

TEST_F(SceneFixture, SwitchInsideAFrameHappensAtItsEnd) {
  w.load_scene("A");
  auto& s = w.create_object("switcher").add_component<Switcher>();
  // Without this the switcher would go away with scene A, and s could not be read after the step.
  w.dont_destroy_on_load(s.game_object());
  w.step(1.0 / 60);
  EXPECT_EQ(s.seen, "A");
  EXPECT_EQ(w.active_scene(), "B");
}

TEST(FindFirst, SkipsInactiveAndDestroyedInCreationOrder) {
  World w;
  GameObject& hidden = w.create_object("hidden");
  hidden.add_component<Marker>().id = 1;
  hidden.set_active(false);
  GameObject& doomed = w.create_object("doomed");
  doomed.add_component<Marker>().id = 2;
  // No step follows, so this object is only pending destruction when the search runs, and is
  // passed over all the same.
  w.destroy(doomed);
  w.create_object("live").add_component<Marker>().id = 3;
  w.create_object("later").add_component<Marker>().id = 4;
  EXPECT_EQ(w.find_first<Marker>()->id, 3);
}

TEST(TagsAndLayers, MasksByName) {
  World w;
  GameObject& car = w.create_object("car");
  car.set_tag("Player");
  car.set_layer("Player");
  GameObject& robot = w.create_object("robot");
  robot.set_tag("RoboEnemy");
  std::uint32_t mask = w.layers().mask({"Player"});
  EXPECT_EQ(mask, LayerTable::bit(car.layer()));
  EXPECT_EQ(robot.layer(), 0);
  EXPECT_EQ(w.layers().name(car.layer()), "Player");
  EXPECT_EQ(w.find_with_tag("Player"), &car);
  EXPECT_TRUE(robot.compare_tag("RoboEnemy"));
  // Tags are compared whole: RoboEnemy does not count as Enemy.
  EXPECT_EQ(w.find_all_with_tag("Enemy").size(), 0u);
}

// Tag searches keep creation order through re-tagging, and leave out what is inactive or gone.
TEST(TagsAndLayers, TagSearchesFollowRetaggingAndDestruction) {
  World w;
  GameObject& a = w.create_object("a");
  GameObject& b = w.create_object("b");
  GameObject& c = w.create_object("c");
  c.set_tag("Enemy");
  a.set_tag("Enemy");
  b.set_tag("Player");
  // c was tagged before a, yet a comes first: the order is that of creation, not of tagging.
  EXPECT_EQ(w.find_all_with_tag("Enemy"), (std::vector<GameObject*>{&a, &c}));
  b.set_tag("Enemy");
  EXPECT_EQ(w.find_all_with_tag("Enemy"), (std::vector<GameObject*>{&a, &b, &c}));
  EXPECT_EQ(w.find_with_tag("Player"), nullptr);
  a.set_tag("Untagged");
  EXPECT_EQ(w.find_with_tag("Enemy"), &b);
  EXPECT_EQ(w.find_all_with_tag("Untagged"), (std::vector<GameObject*>{&a}));
  b.set_active(false);
  EXPECT_EQ(w.find_all_with_tag("Enemy"), (std::vector<GameObject*>{&c}));
  w.destroy(c);
  w.step(0.02);
  EXPECT_TRUE(w.find_all_with_tag("Enemy").empty());
  for (int i = 0; i < 200; ++i) w.destroy(w.create_object("bullet"));  // sweeps the dead
  w.step(0.02);
  // b kept its tag while inactive and through the sweep, so activating it is enough for it to be
  // found again.
  b.set_active(true);
  EXPECT_EQ(w.find_all_with_tag("Enemy"), (std::vector<GameObject*>{&b}));
}

// What moved comes subtree by subtree: a child that moved with its parent is not listed again.
// What is moved while the list is handed out waits for the next one.
TEST(PoseJournal, ListsTheTopsOfWhatMoved) {
  World w;
  w.keep_pose_journal();
  GameObject& robot = w.create_object("robot");
  GameObject& arm = w.create_object("arm", &robot);
  GameObject& hand = w.create_object("hand", &arm);
  GameObject& crate = w.create_object("crate");
  // Collects what the journal hands out and runs the given callback on each object in the middle
  // of it, so a test can move things during the handout.
  auto take = [&w](auto&& during) {
    std::vector<GameObject*> listed;
    w.take_pose_journal([&](GameObject& o) {
      listed.push_back(&o);
      during(o);
    });
    return listed;
  };
  auto nothing = [](GameObject&) {};
  (void)take(nothing);
  // The take above emptied the journal, so only the moves from here on are listed. hand moves
  // before its ancestor robot and is still covered by robot's entry.
  hand.transform().set_position(Vec3(1.f));
  crate.transform().set_position(Vec3(2.f));
  robot.transform().set_position(Vec3(3.f));
  auto move_hand = [&](GameObject&) { hand.transform().set_position(Vec3(4.f)); };
  EXPECT_EQ(take(move_hand), (std::vector<GameObject*>{&crate, &robot}));
  // The callback moved hand twice, once for crate and once for robot, but it is listed once.
  EXPECT_EQ(take(nothing), (std::vector<GameObject*>{&hand}));
  EXPECT_TRUE(take(nothing).empty());
}

}  // namespace
}  // namespace skycar
