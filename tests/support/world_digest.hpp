#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace skycar {
class World;
}

namespace skycar::testing {

// The world's state as text, a line an object in creation order: name, tag, activity, pose and
// the reflected fields of each component. Two runs that did the same things give the same text.
std::string describe_world(World& world);

// The objects with one of `tags` as text, a line each in creation order: name, activity, pose
// and the reflected fields of their components. Less than describe_world, so a new label or
// a moved widget changes nothing; a change in how those objects move and fare does.
std::string describe_tagged(World& world, std::initializer_list<std::string_view> tags);

// A 64-bit FNV-1a hash of a text.
std::uint64_t digest(std::string_view text);

}  // namespace skycar::testing
