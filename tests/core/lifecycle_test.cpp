#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

// Records every hook into a shared journal as "name:hook".
struct Probe : Behaviour<Probe> {
  static constexpr std::string_view kClassName = "Probe";
  explicit Probe(std::vector<std::string>* journal = nullptr) : journal(journal) {}
  std::vector<std::string>* journal;
  std::string tag = "p";
  void note(const char* hook) {
    // Without a journal the probe stays silent, which suits tests that only follow its lifetime.
    if (journal) journal->push_back(tag + ":" + hook);
  }
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixed_update() override { note("fixed"); }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
};

constexpr double kFrame = 1.0 / 60.0;

// Destroys its victim during update and reads the reference straight afterwards, so still_there
// tells whether the object could still be reached within that frame. Clearing victim makes this
// happen once. ref must be set together with victim, as it is dereferenced without a check.
struct Killer : Behaviour<Killer> {
  static constexpr std::string_view kClassName = "Killer";
  GameObject* victim = nullptr;
  bool still_there = false;
  Ref<GameObject>* ref = nullptr;
  void update() override {
    if (!victim) return;
    world().destroy(*victim);
    still_there = static_cast<bool>(*ref);
    victim = nullptr;
  }
};

// Copies value out at awake, which shows whether a builder's assignments came before the hook. out
// must point somewhere by then.
struct Reader : Behaviour<Reader> {
  static constexpr std::string_view kClassName = "Reader";
  int value = 0;
  int* out = nullptr;
  void awake() override { *out = value; }
};

TEST(Lifecycle, FrameOrderForANewComponent) {
  World w;
  std::vector<std::string> j;
  w.create_object("a").add_component<Probe>(&j);
  EXPECT_EQ(j, (std::vector<std::string>{"p:awake", "p:enable"}));
  j.clear();
  // The probe has not started when this frame's fixed step runs, so "fixed" is missing here and
  // appears only in the second step.
  w.step(0.02);  // exactly one fixed step; start comes after fixed steps
  EXPECT_EQ(j, (std::vector<std::string>{"p:start", "p:update", "p:late"}));
  j.clear();
  w.step(0.02);
  EXPECT_EQ(j, (std::vector<std::string>{"p:fixed", "p:update", "p:late"}));
}

TEST(Lifecycle, InstantiateWakesTheWholeTreeBeforeReturning) {
  World w;
  std::vector<std::string> j;
  int seen_in_awake = -1;
  Template t{"car", [&](GameObject& root) {
               auto& r = root.add_component<Reader>();
               r.value = 7;  // set by the builder after add_component, seen by awake
               r.out = &seen_in_awake;
               // The wheel is given no position of its own, so it ends up where the root is
               // placed, at (1, 2, 3).
               auto& child = w.create_object("wheel", &root);
               child.add_component<Probe>(&j).tag = "wheel";
             }};
  GameObject& car = w.instantiate(t, {1, 2, 3});
  EXPECT_EQ(seen_in_awake, 7);
  EXPECT_EQ(j, (std::vector<std::string>{"wheel:awake", "wheel:enable"}));
  EXPECT_EQ(car.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(car.find_descendant("wheel")->transform().position(), Vec3(1, 2, 3));
}

// Instantiates a template at awake, as a level does with the player's car.
struct Spawner : Behaviour<Spawner> {
  static constexpr std::string_view kClassName = "Spawner";
  std::vector<std::string>* journal = nullptr;
  void awake() override {
    journal->push_back("spawner:awake");
    // A local copy lets the builder capture the journal pointer itself instead of this.
    auto* j = journal;
    world().instantiate({"car", [j](GameObject& root) {
                           auto& p = root.add_component<Probe>(j);
                           p.tag = "car";
                         }});
    journal->push_back("spawner:done");
  }
};

TEST(Lifecycle, BuildAtAwakeWakesOnlyItsOwnBeforeTheRestOfTheOuterBuild) {
  World w;
  std::vector<std::string> j;
  w.instantiate({"level", [&j](GameObject& root) {
                   root.add_component<Spawner>().journal = &j;
                   root.add_component<Probe>(&j).tag = "after";
                 }});
  EXPECT_EQ(j, (std::vector<std::string>{"spawner:awake", "car:awake", "car:enable", "spawner:done",
                                         "after:awake", "after:enable"}));
}

struct ThrowsAtAwake : Behaviour<ThrowsAtAwake> {
  static constexpr std::string_view kClassName = "ThrowsAtAwake";
  void awake() override { throw std::runtime_error("broken at awake"); }
};

// An error in a build, from the builder or from a component waking at its end, reaches the
// caller (instead of ending the program from a destructor); what the failed build added never
// wakes, and later builds wake as before.
TEST(Lifecycle, AFailedBuildThrowsToTheCallerAndLeavesLaterBuildsWorking) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
  };
  std::vector<std::string> j;
  const Case cases[] = {
      {"builder",
       [&j](GameObject& root) {
         root.add_component<Probe>(&j).tag = "left";
         root.world().instantiate(
             {"inner", [&j](GameObject& inner) { inner.add_component<Probe>(&j).tag = "inner"; }});
         throw std::runtime_error("broken in the builder");
       }},
      {"awake",
       [&j](GameObject& root) {
         root.add_component<ThrowsAtAwake>();
         root.add_component<Probe>(&j).tag = "left";
       }},
  };
  for (const Case& c : cases) {
    World w;
    j.clear();
    EXPECT_THROW(w.instantiate({"broken", c.build}), std::runtime_error) << c.name;
    EXPECT_EQ(j, std::vector<std::string>{}) << c.name;
    w.scenes().add("Broken", [&c](World& world) { world.instantiate({"broken", c.build}); });
    EXPECT_THROW(w.load_scene("Broken"), std::runtime_error) << c.name;
    j.clear();
    w.instantiate({"fine", [&j](GameObject& root) { root.add_component<Probe>(&j).tag = "ok"; }});
    EXPECT_EQ(j, (std::vector<std::string>{"ok:awake", "ok:enable"})) << c.name;
  }
}

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
  World w;
  std::vector<std::string> j;
  GameObject& parent = w.create_object("parent");
  GameObject& child = w.create_object("child", &parent);
  auto& probe = child.add_component<Probe>(&j);
  Ref<GameObject> ref(parent);
  Ref<Probe> probe_ref(probe);
  auto& killer = w.create_object("killer").add_component<Killer>();
  killer.victim = &parent;
  killer.ref = &ref;
  w.step(kFrame);
  EXPECT_TRUE(killer.still_there);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe_ref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(w.find_object("child"), nullptr);
  EXPECT_EQ(j.back(), "p:destroy");
}

// A copy that removes its own object while it wakes (a kept manager brought again by its
// scene): the rest of the object, its children included, never wakes.
struct SelfRemover : Behaviour<SelfRemover> {
  static constexpr std::string_view kClassName = "SelfRemover";
  void awake() override { world().destroy(game_object()); }
};

TEST(Lifecycle, ComponentsOfAnObjectRemovedWhileItWakesNeverWake) {
  World w;
  std::vector<std::string> j;
  {
    World::BuildScope scope(w);
    GameObject& copy = w.create_object("copy");
    copy.add_component<SelfRemover>();
    copy.add_component<Probe>(&j).tag = "sibling";
    w.create_object("child", &copy).add_component<Probe>(&j).tag = "child";
    scope.finish();
  }
  w.step(kFrame);
  w.step(kFrame);
  for (const std::string& hook : j) EXPECT_TRUE(hook.ends_with(":destroy")) << hook;
  EXPECT_EQ(w.find_object("copy"), nullptr);
}

TEST(Lifecycle, DeactivatedParentHidesChildrenAndWakesThemOnActivation) {
  World w;
  std::vector<std::string> j;
  GameObject& panel = w.create_object("panel");
  // Hidden before the probe is added, since adding one to an active object wakes it at once.
  panel.set_active(false);
  GameObject& button = w.create_object("button", &panel);
  button.add_component<Probe>(&j);
  EXPECT_FALSE(button.active_in_hierarchy());
  w.step(kFrame);
  EXPECT_TRUE(j.empty());  // never woken while hidden
  panel.set_active(true);
  EXPECT_EQ(j, (std::vector<std::string>{"p:awake", "p:enable"}));
  w.step(kFrame);
  panel.set_active(false);
  // Drops the notes of the first frame and of the hiding, so that only notes from hidden frames
  // could show up.
  j.clear();
  w.step(kFrame);
  EXPECT_TRUE(j.empty());
  panel.set_active(true);
  // Awake ran at the first activation and is not repeated; later ones only enable.
  EXPECT_EQ(j, (std::vector<std::string>{"p:enable"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdateButStartWaits) {
  World w;
  std::vector<std::string> j;
  auto& p = w.create_object("a").add_component<Probe>(&j);
  p.set_enabled(false);
  j.clear();
  w.step(kFrame);
  EXPECT_TRUE(j.empty());
  p.set_enabled(true);
  w.step(kFrame);
  // Start was held back while the component was disabled and runs in its first enabled frame,
  // ahead of update.
  EXPECT_EQ(j, (std::vector<std::string>{"p:enable", "p:start", "p:update", "p:late"}));
}

TEST(Lifecycle, ComponentDestroyedAloneLeavesItsObject) {
  World w;
  GameObject& o = w.create_object("a");
  auto& p = o.add_component<Probe>();
  Ref<Probe> r(p);
  w.destroy(p);
  EXPECT_EQ(o.get_component<Probe>(), nullptr);  // already gone for lookups
  w.step(kFrame);
  EXPECT_FALSE(r);
  EXPECT_EQ(w.find_object("a"), &o);
}

// An object's first Ref makes its life token: Refs made before the destroy, between it and
// the frame's end, and copied from those all turn empty with the object.
TEST(Lifecycle, RefsMadeAnyTimeBeforeTheEndTurnEmptyWithTheirObject) {
  World w;
  GameObject& never = w.create_object("never referred to before");
  GameObject& early = w.create_object("referred to early");
  Ref<GameObject> before(early);
  w.destroy(never);
  w.destroy(early);
  Ref<GameObject> pending(never), copied(pending), again(early);
  EXPECT_TRUE(pending && copied && again && before);
  w.step(kFrame);
  for (const Ref<GameObject>* r : {&before, &pending, &copied, &again}) EXPECT_FALSE(*r);
}

// The sweep of the dead (once they are a fair share of the world) takes a component destroyed
// alone out of its object, also when its object went later, and leaves the rest.
TEST(Lifecycle, TheSweepTakesOutComponentsDestroyedAlone) {
  World w;
  GameObject& kept = w.create_object("kept");
  auto& lost = kept.add_component<Probe>();
  auto& stays = kept.add_component<Probe>();
  GameObject& later = w.create_object("later");
  w.destroy(later.add_component<Probe>());
  w.destroy(lost);
  w.step(kFrame);
  w.destroy(later);
  for (int i = 0; i < 100; ++i) w.destroy(w.create_object("round"));
  w.step(kFrame);
  ASSERT_EQ(w.objects().size(), 1u) << "the dead were swept";
  ASSERT_EQ(kept.components().size(), 1u);
  EXPECT_EQ(kept.components()[0].get(), &stays);
}

TEST(Lifecycle, DelayedDestroyCountsScaledTime) {
  World w;
  Ref<GameObject> r(w.create_object("fx"));
  w.destroy(*r, 0.5f);
  // Half a second is 30 frames of 1/60 s: after 29 the object is still there, and the 30th removes
  // it.
  for (int i = 0; i < 29; ++i) w.step(kFrame);
  EXPECT_TRUE(r);
  w.step(kFrame);
  EXPECT_FALSE(r);
}

}  // namespace
}  // namespace skycar
