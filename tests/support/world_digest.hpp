#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skycar {
class World;
}

namespace skycar::testing {

// The world's state as text, a line an object in creation order: name, tag, activity, pose and
// the reflected fields of each component. Two runs that did the same things give the same text.
std::string describe_world(World& world);

// A 64-bit FNV-1a hash of a text.
std::uint64_t digest(std::string_view text);

}  // namespace skycar::testing
