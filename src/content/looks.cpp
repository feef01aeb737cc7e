/*
 * Gives an object one drawn primitive, placed and coloured by the caller.
 */
#include "content/looks.hpp"

#include "platform/core/game_object.hpp"

namespace skycar::content {

ShapeRenderer& add_shape(GameObject& object, Primitive primitive, Vec3 size, Vec4 colour,
                         Vec3 offset, Vec3 euler) {
  auto& shape = object.add_component<ShapeRenderer>(primitive, size, colour, offset);
  // With a zero `euler` the renderer's own default rotation stands.
  if (euler != Vec3(0.f)) shape.rotation = quat_from_euler(euler);
  return shape;
}

}  // namespace skycar::content
