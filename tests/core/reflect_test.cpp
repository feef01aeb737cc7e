/*
 * Drives components through their by-name member tables: values set and read as text, methods
 * called by string, messages sent to a whole object and calls delayed by name. Each component
 * lists its members in a static reflect function. A test takes the resulting ClassInfo, finds a
 * member and passes it parsed values. Instance members get the component's address, static ones
 * get null, and world-wide ones get the World and fetch their state from it as a service. The
 * delayed calls are checked by counting steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

enum class Mode { FreePlayMode = 0, ChallengeMode = 1 };
// The argument only picks the overload by its type, its value is unused. The static local keeps
// one table alive, so the returned reference stays valid.
const EnumInfo& describe_enum(Mode) {
  static const EnumInfo info{"GameMode", {{"FreePlayMode", 0}, {"ChallengeMode", 1}}};
  return info;
}

struct Damage {
  int amount;
};

struct Target : Behaviour<Target> {
  static constexpr std::string_view kClassName = "Target";
  int level = 1;
  int hp = 100;
  float speed = 0.f;
  Mode mode = Mode::ChallengeMode;
  int loads = 0;
  // Counts runs of the setter, so a test can tell a write through the property from a direct write
  // to level.
  int saves = 0;
  inline static int class_wide = 3;

  int get_Level() const { return level; }
  void set_Level(int v) {
    level = v;
    ++saves;
  }
  void ApplyDamage(Damage d) { hp -= d.amount; }
  void LoadScene() { ++loads; }
  bool IsAlive() const { return hp > 0; }
  static int Twice(int x) { return 2 * x; }

  static void reflect(Reflect<Target>& r) {
    // Level goes through its accessor pair while the fields are bound straight to their data.
    // Lookups use the string, which need not match the C++ name: mode is found as _gameMode.
    r.property("Level", &Target::get_Level, &Target::set_Level)
        .field("hp", &Target::hp)
        .field("speed", &Target::speed)
        .field("_gameMode", &Target::mode)
        .method("ApplyDamage", &Target::ApplyDamage)
        .method("LoadScene", &Target::LoadScene)
        .method("IsAlive", &Target::IsAlive)
        .static_method("Twice", &Target::Twice)
        .static_field("classWide", &Target::class_wide);
  }
};

// Lists only its own addition; ApplyDamage and the rest come from Target's table through Extends.
struct Armoured : Extends<Armoured, Target> {
  static constexpr std::string_view kClassName = "Armoured";
  int blocked = 0;
  void Block() { ++blocked; }
  static void reflect(Reflect<Armoured>& r) { r.method("Block", &Armoured::Block); }
};

// A holder whose operations run on a piece it holds, by the holder's name.
struct Turret : Behaviour<Turret> {
  static constexpr std::string_view kClassName = "Turret";
  Ref<Target> target;
  static void reflect(Reflect<Turret>& r) {
    r.forward("ApplyDamage", &Turret::target, &Target::ApplyDamage)
        .forward("IsAlive", &Turret::target, &Target::IsAlive);
  }
};

TEST(MethodTable, AForwardedOperationRunsOnThePieceOrNamesTheMissingOne) {
  World w;
  auto log = std::make_shared<CapturingSink>();
  w.log().add_sink(log);
  auto& turret = w.create_object("turret").add_component<Turret>();
  auto& target = w.create_object("t").add_component<Target>();

  EXPECT_FALSE(from_value<bool>(turret.call("IsAlive")));  // no piece: the default answer
  turret.call("ApplyDamage", to_value(Damage{30}));
  // One line for each of the two calls made without a target, the query as well as the command.
  EXPECT_EQ(log->lines().size(), 2u);
  EXPECT_TRUE(log->contains("Turret.ApplyDamage: no Target is set"));
  // The Target exists in the same world but is not linked yet, so a forward does not go looking
  // for one.
  EXPECT_EQ(target.hp, 100);

  turret.target = target;
  turret.call("ApplyDamage", to_value(Damage{30}));
  EXPECT_EQ(target.hp, 70);
  EXPECT_TRUE(from_value<bool>(turret.call("IsAlive")));
}

TEST(MethodTable, PropertiesGoThroughTheirAccessors) {
  World w;
  auto& t = w.create_object("t").add_component<Target>();
  const ClassInfo& info = t.class_info();
  info.find("Level")->set(&t, parse_value("4"));
  EXPECT_EQ(t.level, 4);
  EXPECT_EQ(t.saves, 1);
  EXPECT_EQ(to_text(info.find("Level")->get(&t)), "4");
  EXPECT_EQ(info.find("Level")->kind, Member::Kind::Property);
}

TEST(MethodTable, ConversionsFromScriptText) {
  World w;
  auto& t = w.create_object("t").add_component<Target>();
  const ClassInfo& info = t.class_info();
  struct Case {
    const char* member;
    const char* input;
    const char* shown;
  };
  // The cases run in order on one component, so the hp of -3 from the last one is still there for
  // IsAlive below. An enum is accepted by name or by number and shown by name: 1 comes back as
  // ChallengeMode.
  for (auto c :
       {Case{"_gameMode", "FreePlayMode", "FreePlayMode"}, Case{"_gameMode", "1", "ChallengeMode"},
        Case{"speed", "2", "2"}, Case{"speed", "0.25", "0.25"}, Case{"hp", "-3", "-3"}}) {
    info.find(c.member)->set(&t, parse_value(c.input));
    EXPECT_EQ(to_text(info.find(c.member)->get(&t)), c.shown) << c.member << " " << c.input;
  }
  EXPECT_THROW(info.find("_gameMode")->set(&t, parse_value("Sideways")), ValueError);
  EXPECT_THROW(info.find("hp")->set(&t, parse_value("lots")), ValueError);
  EXPECT_EQ(to_text(info.find("IsAlive")->call(&t, {})), "false");  // hp is -3 now
  // Static members take null for the instance; 2 * 21 gives 42.
  EXPECT_EQ(to_text(info.find("Twice")->call(nullptr, 21)), "42");
  info.find("classWide")->set(nullptr, 9);
  EXPECT_EQ(Target::class_wide, 9);
}

TEST(Messages, ReachEveryComponentWithTheOperationAndNobodyElse) {
  World w;
  GameObject& o = w.create_object("enemy");
  auto& a = o.add_component<Target>();
  auto& b = o.add_component<Armoured>();
  // Both components sit on the same object, so a single message takes 30 from each: 100 - 30 = 70.
  o.send_message("ApplyDamage", to_value(Damage{30}));
  EXPECT_EQ(a.hp, 70);
  EXPECT_EQ(b.hp, 70);                   // inherited entry
  o.send_message("NoSuchOperation", 1);  // no receiver: nothing happens
  o.send_message("Block");
  // Target has no Block, so the message passes over a and runs once on b.
  EXPECT_EQ(b.blocked, 1);
  EXPECT_EQ(w.classes().find("Armoured"), &b.class_info());
}

struct Walker : Behaviour<Walker> {
  static constexpr std::string_view kClassName = "Walker";
  static void reflect(Reflect<Walker>& r) { r.field("steps", &Walker::steps); }
  void update() override { ++steps; }
  int steps = 0;
};

// Adds a hook and an operation of its own to a base that has a table.
struct Runner : Extends<Runner, Walker> {
  static constexpr std::string_view kClassName = "Runner";
  static void reflect(Reflect<Runner>& r) { r.method("Sprint", &Runner::Sprint); }
  void late_update() override { ++late; }
  void Sprint() { steps += 10; }
  int late = 0;
};

// Deriving without Extends would answer with Walker's table: add_component refuses it.
struct Forgetful : Walker {
  static constexpr std::string_view kClassName = "Forgetful";
};
static_assert(!HasOwnClassInfo<Forgetful>);
static_assert(HasOwnClassInfo<Runner> && HasOwnClassInfo<Walker>);

TEST(MethodTable, ADerivedClassHasItsOwnNameTableAndHooks) {
  World w;
  auto& r = w.create_object("r").add_component<Runner>();
  const ClassInfo& info = r.class_info();
  // A class has a single ClassInfo, which is why comparing addresses is enough here.
  EXPECT_EQ(&info, &ClassInfo::of<Runner>());
  EXPECT_EQ(info.name(), "Runner");
  // The update bit comes from the hook inherited from Walker, the late update bit from Runner's
  // own override.
  EXPECT_EQ(info.hooks, kHookUpdate | kHookLateUpdate);
  ASSERT_NE(info.find("steps"), nullptr);  // the base's members come first
  EXPECT_EQ(info.members().front().name, "steps");
  r.call("Sprint");
  w.step(1.0 / 60);
  // Sprint adds 10 at once and the one step runs the inherited update: 10 + 1 = 11.
  EXPECT_EQ(r.steps, 11);
  EXPECT_EQ(r.late, 1);
  // What the derived class adds must not leak into the table of its base.
  EXPECT_EQ(ClassInfo::of<Walker>().find("Sprint"), nullptr);
}

TEST(ClassNames, EveryClassIsFoundBeforeItHasAnInstance) {
  World w;  // no Runner made in this world yet
  EXPECT_EQ(w.classes().find("Runner"), &ClassInfo::of<Runner>());
  EXPECT_EQ(w.classes().find("Walker"), &ClassInfo::of<Walker>());
  EXPECT_EQ(w.classes().find("NoSuchClass"), nullptr);
  EXPECT_TRUE(ClassCatalog::clashes().empty());
}

TEST(DelayedCalls, RunByNameAfterScaledDelay) {
  World w;
  auto& t = w.create_object("t").add_component<Target>();
  t.invoke("LoadScene", 4.f);
  EXPECT_TRUE(t.is_invoking("LoadScene"));
  // 4 s at 60 steps a second is 240 steps: after 239 the call is still pending, and the next step
  // runs it.
  for (int i = 0; i < 239; ++i) w.step(1.0 / 60);
  EXPECT_EQ(t.loads, 0);
  w.step(1.0 / 60);
  EXPECT_EQ(t.loads, 1);
  EXPECT_FALSE(t.is_invoking("LoadScene"));

  // The first run comes after 0.5 s and the next 0.5 s later, so 60 steps add two runs to the one
  // before: 1 + 2 = 3.
  t.invoke_repeating("LoadScene", 0.5f, 0.5f);
  for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
  EXPECT_EQ(t.loads, 3);
  t.cancel_invoke("LoadScene");
  for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
  EXPECT_EQ(t.loads, 3);
}

TEST(DelayedCalls, DieWithTheirComponent) {
  World w;
  auto& t = w.create_object("t").add_component<Target>();
  // Due after about 6 steps, while the object is gone at the end of the first; the 20 steps below
  // go well past the due time.
  t.invoke("LoadScene", 0.1f);
  w.destroy(t.game_object());
  for (int i = 0; i < 20; ++i) w.step(1.0 / 60);  // no call into a dead component (ASan)
  SUCCEED();
}

}  // namespace
}  // namespace skycar

namespace skycar {
namespace {

struct Counters {
  int value = 0;
};
int get_counter(World& w) {
  // The service must have been provided to this world first, because the pointer is used without a
  // check. The same holds for the two functions below.
  return w.find_service<Counters>()->value;
}
void set_counter(World& w, int v) {
  w.find_service<Counters>()->value = v;
}
int bump(World& w, int by) {
  return w.find_service<Counters>()->value += by;
}

struct Layer : Behaviour<Layer> {
  static constexpr std::string_view kClassName = "Layer";
  static void reflect(Reflect<Layer>& r) {
    // Binds free functions that take the World, so the class needs neither an instance nor state
    // of its own.
    r.world_property("State", &get_counter, &set_counter).world_method("Bump", &bump);
  }
};

TEST(MethodTable, WorldWideClassMembersNeedNoInstance) {
  World w;
  Counters c;
  // The world refers to c itself, which is why the write through the table shows up in c.value.
  w.provide<Counters>(c);
  const ClassInfo& info = ClassInfo::of<Layer>();
  const Member* state = info.find("State");
  ASSERT_TRUE(state->is_static && state->writable());
  state->write(w, nullptr, parse_value("3"));
  EXPECT_EQ(c.value, 3);
  // Bump adds 2 to the 3 written above and returns the sum; the read after it sees the same 5.
  EXPECT_EQ(to_text(info.find("Bump")->invoke(w, nullptr, 2)), "5");
  EXPECT_EQ(to_text(state->read(w, nullptr)), "5");
}

}  // namespace
}  // namespace skycar
