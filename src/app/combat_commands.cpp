#include <cmath>
#include <string>

#include "app/script_runner.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/weapons/damage_package.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar {

namespace {

GameObject& tagged(ScriptRunner& r, const std::string& tag) {
  GameObject* o = r.world().find_with_tag(tag);
  if (!o) throw ScriptFailure("a live object tagged " + tag + ", saw none");
  return *o;
}

// Hit points to remove: a whole number that no hit point count can overflow with.
std::int32_t damage_amount(const std::string& word) {
  Value v = parse_value(word);
  const int* whole = std::get_if<int>(&v);
  const float* real = std::get_if<float>(&v);
  const bool fits =
      whole ? *whole >= 0
            : real && *real >= 0.f && *real < 2147483648.f && *real == std::floor(*real);
  if (!fits)
    throw ScriptError("damage AMOUNT: a whole number from 0 to 2147483647, got '" + word + "'");
  return whole ? *whole : static_cast<std::int32_t>(*real);
}

// As a projectile's hit would: the message, so every receiver on the object reacts.
void damage(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) throw ScriptError("usage: damage TAG AMOUNT");
  DamagePackage hit{damage_amount(l.words[1]), {}};
  tagged(r, l.words[0]).send_message("ApplyDamage", to_value(hit));
}

void place(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 3 || l.words[1] != "at") throw ScriptError("usage: place TAG at CLASS");
  const ClassInfo* info = r.world().classes().find(l.words[2]);
  if (!info || !info->find_first) throw ScriptError("unknown class '" + l.words[2] + "'");
  GameObject& mover = tagged(r, l.words[0]);
  Component* spot = info->find_first(r.world());
  if (!spot) throw ScriptFailure("a live " + l.words[2] + ", saw none");
  Vec3 to = spot->game_object().transform().position();
  // A body is moved through the simulation, so the move holds whatever its own code does to
  // it before the next physics step.
  if (auto* body = mover.get_component<Rigidbody>(); body && body->in_simulation()) {
    body->move_position(to);
  } else {
    mover.transform().set_position(to);
  }
}

Component* operation(ScriptRunner& r, const std::string& dotted, const Member*& member) {
  auto t = r.resolve(dotted);
  if (t.member->kind != Member::Kind::Method || t.member->arity != 0)
    throw ScriptError(dotted + " is not an operation without arguments");
  member = t.member;
  return t.component;
}

// A held on-screen button: press, play on for the time given, let go.
void hold(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 3) throw ScriptError("usage: hold CLASS.PRESS CLASS.RELEASE SECONDS");
  double seconds = seconds_arg(l.words[2]);
  const Member* press = nullptr;
  Component* target = operation(r, l.words[0], press);
  press->invoke(r.world(), target, {});
  r.run_seconds(seconds);
  const Member* release = nullptr;
  target = operation(r, l.words[1], release);
  release->invoke(r.world(), target, {});
}

}  // namespace

void add_combat_commands(ScriptRunner& r) {
  r.add_command("damage", damage);
  r.add_command("place", place);
  r.add_command("hold", hold);
}

}  // namespace skycar
