/*
 * Describes the primitives for reflection and builds the matrix that places one in the world.
 */
#include "platform/world/shape.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace skycar {

const EnumInfo& describe_enum(Primitive) {
  static const EnumInfo info{
      "Primitive", {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}}};
  return info;
}

void ShapeRenderer::reflect(Reflect<ShapeRenderer>& r) {
  r.field("primitive", &ShapeRenderer::primitive).field("visible", &ShapeRenderer::visible);
}

Mat4 ShapeRenderer::world_matrix() const {
  Mat4 local = glm::translate(Mat4(1.f), offset) * glm::mat4_cast(rotation);
  // Applied right to left: scaling comes first, so size stretches the primitive along its own
  // axes.
  return transform().world_matrix() * glm::scale(local, size);
}

}  // namespace skycar
