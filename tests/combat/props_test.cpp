/*
 * Runs small scenery scripts in a simulated world and inspects what each leaves behind. The
 * fixtures build only the objects a case needs; the tests then advance time with step or
 * run_seconds and read transforms, components, log lines or label text. Scripts do their start
 * work during a step, so inputs such as cloud templates or the label are assigned before the next
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/hit_rigid_body_objects_car.hpp"
#include "common/frame_rate_label.hpp"
#include "content/world_props.hpp"
#include "frontend/cloud_script.hpp"
#include "frontend/environment_script.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

// Compares whole lines and counts repeats, so a test can tell one pass over a prop from two.
int count_lines(const CapturingSink& log, std::string_view text) {
  int n = 0;
  for (const LogLine& line : log.lines()) n += line.text == text;
  return n;
}

struct PropsTest : ::testing::Test, testing::WorldFixture {
  PhysicsSystem& physics = install_physics(world());
};

// A kinematic car whose bumper is the trigger volume, driven along z over a ground.
struct KnockOverTest : PropsTest {
  GameObject& car = world().create_object("Car");
  Rigidbody& body = car.add_component<Rigidbody>();

  KnockOverTest() {
    // The ground box is 1 high and centred at -0.5, so its top lies at y = 0. The bumper spans y
    // 0.1 to 1.5 around the car's 0.8 and clears it.
    GameObject& ground = world().create_object("Ground");
    ground.transform().set_position({0.f, -0.5f, 0.f});
    ground.add_component<BoxCollider>().set_size({100.f, 1.f, 100.f});
    body.set_is_kinematic(true);
    car.transform().set_position({0.f, 0.8f, 0.f});
    GameObject& bumper = world().create_object("Bumper", &car);
    auto& volume = bumper.add_component<BoxCollider>();
    volume.set_size({2.f, 1.4f, 4.f});
    volume.set_is_trigger(true);
    bumper.add_component<HitRigidBodyObjectsCar>();
  }
  GameObject& prop(const char* tag, Vec3 at) {
    GameObject& o = world().create_object("StreetSign");
    o.set_tag(tag);
    o.transform().set_position(at);
    o.add_component<BoxCollider>().set_size({0.3f, 2.f, 0.3f});
    return o;
  }
  // Moves at most 0.25 per step, so going from 0 to 10 takes 40 steps, and gives up after 240
  // steps. Small moves let the bumper overlap a prop for several physics steps instead of jumping
  // past it.
  void drive_to(float z) {
    for (int i = 0; i < 240 && std::abs(car.transform().position().z - z) > 0.01f; ++i) {
      Vec3 p = car.transform().position();
      body.move_position({p.x, p.y, move_towards(p.z, z, 0.25f)});
      step();
    }
  }
};

TEST_F(KnockOverTest, TaggedSceneryBecomesPhysicalOnceAndOtherTagsAreIgnored) {
  GameObject& sign = prop("RigidBodyCollider", {0.f, 1.f, 10.f});
  // This box also lies in the bumper's path, which reaches from x = -1 to 1, so only its tag can
  // spare it.
  GameObject& wall = prop("Untagged", {1.f, 1.f, 10.f});
  step();
  EXPECT_EQ(sign.get_component<Rigidbody>(), nullptr);
  drive_to(10.f);
  EXPECT_EQ(count_lines(*log, "collided With Rigid Boday"), 1);
  Rigidbody* made = sign.get_component<Rigidbody>();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->use_gravity());
  EXPECT_FALSE(made->is_kinematic());
  EXPECT_EQ(wall.get_component<Rigidbody>(), nullptr);

  // Out and through again: the same single body, gravity switched on once more.
  drive_to(-10.f);
  // Gravity is cleared by hand so that the second pass has something visible to restore.
  made->set_use_gravity(false);
  drive_to(10.f);
  EXPECT_EQ(count_lines(*log, "collided With Rigid Boday"), 2);
  EXPECT_EQ(sign.get_components<Rigidbody>().size(), 1u);
  EXPECT_EQ(sign.get_component<Rigidbody>(), made);
  EXPECT_TRUE(made->use_gravity());
}

TEST_F(KnockOverTest, AKnockedSignFalls) {
  // The box is 2 high, so its lower face starts at y = 1.2, within the bumper's reach of 1.5. An
  // upright landing leaves its centre near 1.0, under the limit tested at the end.
  GameObject& sign = prop("RigidBodyCollider", {0.f, 2.2f, 6.f});  // hanging above the road
  drive_to(6.f);
  ASSERT_NE(sign.get_component<Rigidbody>(), nullptr);
  drive_to(-20.f);
  run_seconds(2.0);
  EXPECT_LT(sign.transform().position().y, 1.2f);
}

// Background clouds: templates that drift with their script, or plain puffs that are only
// counted.
struct CloudTest : PropsTest {
  static Template cloud(std::string name) {
    return {std::move(name), [](GameObject& root) {
              root.add_component<Rigidbody2D>();
              root.add_component<CloudScript>();
            }};
  }
  static Template puff(std::string name) {
    return {std::move(name), [](GameObject&) {}};
  }
  EnvironmentScript& env(std::vector<Template> clouds, const char* name = "Env") {
    auto& e = world().create_object(name).add_component<EnvironmentScript>();
    e.clouds = std::move(clouds);
    return e;
  }
  // Destroyed objects can still be in the world's list, so those pending are skipped and a leaving
  // cloud is not counted beside its replacement.
  std::vector<GameObject*> named_like(std::string_view prefix) {
    std::vector<GameObject*> out;
    for (auto& o : world().objects())
      if (!o->pending_destroy() && o->name().starts_with(prefix)) out.push_back(o.get());
    return out;
  }
  GameObject& lone_cloud(float speed) {
    GameObject& o = world().instantiate(cloud("Cloud"), {15.f, 3.f, 0.f});
    step();  // its start draws a speed; the test's goes over it
    o.get_component<CloudScript>()->velocityValue = speed;
    return o;
  }
};

TEST_F(CloudTest, SixCloudsAppearAtTheRightEdgeAndStaySixAsTheyDrift) {
  GameObject& menu_env = world().instantiate(content::env_template());
  ASSERT_EQ(menu_env.name(), "Env");
  EXPECT_EQ(menu_env.get_component<EnvironmentScript>()->clouds.size(), 6u);
  step();
  auto first = named_like("Cloud");
  ASSERT_EQ(first.size(), 6u);
  for (GameObject* c : first) {
    Vec3 p = c->transform().position();
    EXPECT_NEAR(p.x, 15.f, 0.1f);
    EXPECT_GE(p.y, 2.f);
    EXPECT_LE(p.y, 4.f);
    EXPECT_EQ(p.z, 0.f);
    float v = c->get_component<CloudScript>()->velocityValue;
    EXPECT_GE(v, -3.f);
    EXPECT_LE(v, 0.f);
  }
  // The fastest cloud covers the 30 units from x = 15 to -15 in 10 seconds, so a minute leaves
  // time for several rounds of replacement.
  for (int second = 0; second < 60; ++second) {
    run_seconds(1.0);
    EXPECT_EQ(named_like("Cloud").size(), 6u) << second;
  }
}

TEST_F(CloudTest, ACloudAtThreeUnitsASecondLeavesAfterTenSecondsAndIsReplaced) {
  // Puffs have no script and stay put: six from the environment's start plus one for the departing
  // cloud make the seven expected below.
  env({puff("Puff")});
  GameObject& c = lone_cloud(-3.f);
  Ref<GameObject> alive(c);
  ASSERT_EQ(named_like("Puff").size(), 6u);
  // After 9.9 seconds the cloud is near 15 - 29.7 = -14.7, just short of the edge at -15; the next
  // 0.2 seconds carry it across.
  run_seconds(9.9);
  EXPECT_TRUE(alive);
  EXPECT_LT(c.transform().position().x, -14.5f);
  run_seconds(0.2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(named_like("Puff").size(), 7u);  // exactly one replacement
}

TEST_F(CloudTest, AStillCloudNeverLeavesAndWithoutEnvNoneReplacesALeaver) {
  GameObject& still = lone_cloud(0.f);
  GameObject& leaver = lone_cloud(-3.f);
  Ref<GameObject> still_ref(still), leaver_ref(leaver);
  run_seconds(30.0);
  EXPECT_TRUE(still_ref);
  EXPECT_NEAR(still.transform().position().x, 15.f, 1e-4f);
  EXPECT_FALSE(leaver_ref);
}

TEST_F(CloudTest, FewerThanSixTemplatesAreDrawnWithinTheArray) {
  env({puff("PuffA"), puff("PuffB")});
  // An environment with an empty list must add nothing rather than index into it.
  env({}, "Empty");
  step();
  EXPECT_EQ(named_like("Puff").size(), 6u);
  EXPECT_FALSE(named_like("PuffA").empty());
  EXPECT_FALSE(named_like("PuffB").empty());
}

struct FpsTest : ::testing::Test, testing::WorldFixture {
  ui::Text& label = world().create_object("FPSText").add_component<ui::Text>();
  FrameRateLabel& counter() {
    GameObject& o = world().create_object("FPSCS");
    auto& f = o.add_component<FrameRateLabel>();
    f.FPSText = label;
    return f;
  }
};

TEST_F(FpsTest, ShowsTheRateEveryHalfSecondAndAsksForThreeHundred) {
  FrameRateLabel& f = counter();
  // No step has run yet, so the frame-rate request and the persistence must take effect as soon as
  // the component is added.
  EXPECT_EQ(world().time().target_frame_rate(), 300);
  EXPECT_TRUE(f.game_object().persistent());
  // 29 frames of 1/60 second stay under the half-second interval; the 30th completes it, writes
  // the label and resets the frame count. The 15 longer frames below add up to another half
  // second.
  step(29);
  EXPECT_EQ(label.text(), "");
  step();
  EXPECT_EQ(label.text(), ":FPS = 60.00");
  EXPECT_EQ(f.frames, 0);
  for (int i = 0; i < 15; ++i) world().step(1.0 / 30.0);
  EXPECT_EQ(label.text(), ":FPS = 30.00");
}

TEST_F(FpsTest, AlmostFrozenTimeAlmostStopsTheLabel) {
  counter();
  world().time().set_time_scale(0.0001f);
  step(600);
  EXPECT_EQ(label.text(), "");  // the interval counts game time
  world().time().set_time_scale(1.f);
  step(30);
  EXPECT_EQ(label.text(), ":FPS = 60.00");  // the frozen frames counted at their real rate
}

TEST_F(FpsTest, WithoutALabelItSaysSoAndSwitchesOff) {
  auto& f = world().create_object("FPSCS").add_component<FrameRateLabel>();
  step();
  EXPECT_TRUE(has_log("FramesPerSecond needs a GUIText component!"));
  EXPECT_FALSE(f.enabled());
}

TEST_F(FpsTest, ALaterScenesCopyRemovesItselfSoOneLabelRemains) {
  scene("Level", [](World& w) {
    // The label is a child of the counter's object, so the two persist or disappear together. The
    // second load builds another pair while the first is still there.
    GameObject& o = w.create_object("FPSCS");
    o.add_component<FrameRateLabel>().FPSText =
        w.create_object("FPSText", &o).add_component<ui::Text>();
  });
  ASSERT_TRUE(load("Level"));
  step();
  ASSERT_TRUE(load("Level"));
  step(40);
  EXPECT_EQ(world().find_all<FrameRateLabel>().size(), 1u);
  int labels = 0;
  for (auto& o : world().objects()) labels += !o->pending_destroy() && o->name() == "FPSText";
  EXPECT_EQ(labels, 1);  // the copy went with its label
}

}  // namespace
}  // namespace skycar
