/*
 * Renders a world as text and hashes text, so that two runs can be compared by one number.
 */
#include "world_digest.hpp"

#include <fmt/format.h>

#include "platform/core/engine.hpp"

namespace skycar::testing {
namespace {

std::string describe_component(World& world, Component& c) {
  std::string out = " " + c.class_name() + "{";
  // Reading goes through reflection, so a field the class doesn't reflect has no effect on the
  // text.
  for (const Member& m : c.class_info().members())
    if (m.kind == Member::Kind::Field && !m.is_static)
      out += m.name + "=" + to_text(m.read(world, &c)) + ";";
  return out + "}";
}

}  // namespace

std::string describe_world(World& world) {
  std::string out;
  for (const auto& o : world.objects()) {
    // A destroy shows in the text at once, before the object has left the world.
    if (!o->alive() || o->pending_destroy()) continue;
    const Transform& t = o->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    out += fmt::format("{} [{}] {} ({} {} {}) ({} {} {} {})", o->name(), o->tag(),
                       o->active_in_hierarchy() ? "on" : "off", p.x, p.y, p.z, q.w, q.x, q.y, q.z);
    for (const auto& c : o->components())
      if (c->alive()) out += describe_component(world, *c);
    out += "\n";
  }
  return out;
}

std::uint64_t digest(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  // Unsigned, so a byte above 127 isn't sign-extended into the upper bits of h.
  for (unsigned char ch : text) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace skycar::testing
