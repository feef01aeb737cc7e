/*
 * Lets scripts load scenes, pass time, call and write component members, and check members, poses,
 * the active scene, the time scale, objects and the log. Each command first checks its word count,
 * then acts on the world or compares what it reads there. call and set find their member through
 * ScriptRunner::resolve, as read_value does for names without "@", so one CLASS.MEMBER spelling
 * serves them all. ScriptError marks a line that cannot be carried out as written, ScriptFailure a
 * world that is not as the script expects.
 */
#include <algorithm>
#include <cmath>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/scene_loader.hpp"

namespace skycar {

namespace {

// "@TAG.x|y|z|roll|pitch|heading": where the first live object with that tag stands, in metres,
// and how it is rolled, pitched and turned, in degrees (roll: right side down is positive;
// pitch: nose up; heading: 0 facing +z, 90 facing +x, within -180 to 180).
Value read_pose(ScriptRunner& r, const std::string& dotted) {
  // The last dot splits the name, so a tag may contain dots itself. "@Player.x" has it at 7,
  // giving tag "Player" and axis "x"; "@.x" has it at 1 and is refused, as its tag would be empty.
  auto dot = dotted.rfind('.');
  if (dot == std::string::npos || dot < 2)
    throw ScriptError("expected @TAG.x|y|z|roll|pitch|heading, got '" + dotted + "'");
  std::string tag = dotted.substr(1, dot - 1), axis = dotted.substr(dot + 1);
  GameObject* o = r.world().find_with_tag(tag);
  if (!o) throw ScriptFailure("a live object tagged " + tag + ", saw none");
  const Transform& t = o->transform();
  Vec3 p = t.position(), right = t.rotation() * kRight, up = t.up(), forward = t.forward();
  if (axis == "x") return p.x;
  if (axis == "y") return p.y;
  if (axis == "z") return p.z;
  // Level flight has right.y 0 and up.y 1, which gives 0; right side down by 30 degrees gives
  // atan2(0.5, 0.87), which is 30. Taking both heights keeps the angle right past 90 degrees,
  // where up.y turns negative.
  if (axis == "roll") return glm::degrees(std::atan2(-right.y, up.y));
  // Rounding can leave forward.y a hair beyond 1, where asin has no result, hence the clamp.
  if (axis == "pitch") return glm::degrees(std::asin(std::clamp(forward.y, -1.f, 1.f)));
  if (axis == "heading") return glm::degrees(std::atan2(forward.x, forward.z));
  throw ScriptError("unknown pose '" + axis + "'; expected x, y, z, roll, pitch or heading");
}

Value read_member(ScriptRunner& r, const ScriptRunner::Target& t) {
  // A method without arguments reads like a field, but reading it runs it, so an expect on one has
  // whatever effects the method has.
  if (t.member->kind == Member::Kind::Method) {
    if (t.member->arity != 0) throw ScriptError(t.member->name + " needs an argument");
    return t.member->invoke(r.world(), t.component, {});
  }
  return t.member->read(r.world(), t.component);
}

Value read_value(ScriptRunner& r, const std::string& dotted) {
  if (dotted.starts_with('@')) return read_pose(r, dotted);
  return read_member(r, r.resolve(dotted));
}

void load(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "load SCENE");
  // Checked before the cancel below, so a misspelt scene leaves a waiting switch as it was.
  if (!r.world().scenes().find(l.rest)) throw ScriptError("unknown scene '" + l.rest + "'");
  // A switch the loader still waits to make (the splash's) would undo this one.
  if (auto* loader = r.world().find_service<SceneLoader>()) loader->cancel(r.world());
  r.world().load_scene(l.rest);
}

void frames(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "frames N");
  r.run_frames(value_to_int(parse_value(l.words[0])));
}

void wait(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "wait SECONDS");
  r.run_seconds(seconds_arg(l.words[0]));
}

void call(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "call CLASS.OPERATION [ARG]");
  auto t = r.resolve(l.words[0]);
  if (t.member->kind != Member::Kind::Method)
    throw ScriptError(l.words[0] + " is not an operation");
  std::string arg = l.text_after(1);
  if (t.member->arity == 1 && arg.empty()) throw ScriptError(l.words[0] + " needs an argument");
  // An empty argument text counts as no argument and is passed as an empty Value.
  t.member->invoke(r.world(), t.component, arg.empty() ? Value{} : parse_value(arg));
}

void set(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(2, "set CLASS.MEMBER VALUE");
  auto t = r.resolve(l.words[0]);
  // Checked before the value is parsed, so a read-only member is reported as such even if the
  // value is malformed too.
  if (!t.member->writable()) throw ScriptError(l.words[0] + " cannot be written");
  t.member->write(r.world(), t.component, parse_value(l.text_after(1)));
}

void expect(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(2, "expect CLASS.MEMBER|@TAG.POSE VALUE");
  std::string want = l.text_after(1);
  Value seen = read_value(r, l.words[0]);
  if (!value_matches(seen, want))
    throw ScriptFailure(l.words[0] + " " + want + ", saw " + to_text(seen));
}

void expect_range(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(3, "expect-range CLASS.MEMBER|@TAG.POSE MIN MAX");
  double lo = number_arg(l.words[1]), hi = number_arg(l.words[2]);
  Value seen = read_value(r, l.words[0]);
  double v = value_to_float(seen);
  if (v < lo || v > hi)
    throw ScriptFailure(l.words[0] + " within [" + l.words[1] + ", " + l.words[2] + "], saw " +
                        to_text(seen));
}

void expect_scene(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "expect-scene NAME");
  if (r.world().active_scene() != l.rest)
    throw ScriptFailure("scene " + l.rest + ", saw " + r.world().active_scene());
}

void expect_timescale(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "expect-timescale VALUE");
  // The allowed difference is a thousandth of the wanted value, but at least 1e-7: wanting 1
  // accepts 0.999 to 1.001 or so, while wanting 0 refuses 0.0001.
  double want = number_arg(l.words[0]);
  double seen = r.world().time().time_scale();
  // Relative, so that 0.0001 and 0 stay apart.
  if (std::abs(seen - want) > std::max(1e-7, 1e-3 * std::abs(want)))
    throw ScriptFailure("time scale " + l.words[0] + ", saw " + to_text(static_cast<float>(seen)));
}

void expect_active(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(2, "expect-active NAME true|false");
  bool want = value_to_bool(parse_value(l.words[1]));
  GameObject* o = r.world().find_object(l.words[0]);
  // A missing object counts as inactive, so expecting false passes for a name that matches
  // nothing.
  bool seen = o && o->active_in_hierarchy();
  if (seen != want)
    throw ScriptFailure(l.words[0] + " active " + l.words[1] + ", saw " +
                        (o ? (seen ? "true" : "false") : "no such object"));
}

void expect_log(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "expect-log TEXT");
  if (!r.log().take_through(l.rest))
    throw ScriptFailure("a log line containing \"" + l.rest + "\", saw none");
}

void expect_no_log(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "expect-no-log TEXT");
  // find hands back the matching line, so the message can quote all of it, not just the text
  // searched for.
  if (const LogLine* line = r.log().find(l.rest))
    throw ScriptFailure("no log line containing \"" + l.rest + "\", saw \"" + line->text + "\"");
}

}  // namespace

void add_world_commands(ScriptRunner& r) {
  r.add_command("load", load);
  r.add_command("frames", frames);
  r.add_command("wait", wait);
  r.add_command("call", call);
  r.add_command("set", set);
  r.add_command("expect", expect);
  r.add_command("expect-range", expect_range);
  r.add_command("expect-scene", expect_scene);
  r.add_command("expect-timescale", expect_timescale);
  r.add_command("expect-active", expect_active);
  r.add_command("expect-log", expect_log);
  r.add_command("expect-no-log", expect_no_log);
}

}  // namespace skycar
