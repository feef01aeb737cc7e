#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"

namespace skycar::render {

// Unit shapes, centred on their origin, scaled by the item's world matrix:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y (caps included)
//   Cylinder  diameter 1, height 2 along Y
//   Plane     1 x 1 in XZ, seen from +Y only
enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr std::size_t kShapeCount = 5;

struct DrawItem {
  Shape shape = Shape::Box;
  glm::mat4 world{1.f};
  glm::vec4 colour{1.f, 1.f, 1.f, 1.f};  // alpha below 1 draws blended after the opaque ones
  // Drawn last, over everything, unlit and without fog: a marker seen through walls.
  bool on_top = false;
};

// What to draw this frame; fill it, hand it to Renderer::draw for each view, clear it.
struct DrawList {
  std::vector<DrawItem> items;

  void add(Shape shape, const glm::mat4& world, glm::vec4 colour, bool on_top = false) {
    items.push_back({shape, world, colour, on_top});
  }
  void clear() { items.clear(); }
  std::size_t size() const { return items.size(); }
};

// Translation, rotation, scale in one matrix, the usual order for a transform.
glm::mat4 trs(glm::vec3 position, glm::quat rotation = {1.f, 0.f, 0.f, 0.f},
              glm::vec3 scale = {1.f, 1.f, 1.f});

}  // namespace skycar::render
