#pragma once

#include "platform/core/math.hpp"
#include "platform/world/shape.hpp"

namespace skycar {
class GameObject;
}

namespace skycar::content {

// One drawn part of an object: a primitive of `size` at `offset` in the object's own space,
// turned by `euler` degrees.
ShapeRenderer& add_shape(GameObject& object, Primitive primitive, Vec3 size, Vec4 colour,
                         Vec3 offset = Vec3(0.f), Vec3 euler = Vec3(0.f));

}  // namespace skycar::content
