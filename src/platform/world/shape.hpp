#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Unit primitives the renderer knows, centred on their origin:
//   Box 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder diameter 1, height 2 along Y;
//   Plane 1 x 1 in XZ, facing +Y.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };

const EnumInfo& describe_enum(Primitive);

// What the renderer draws for an object: a primitive scaled by `size`, placed at `offset` and
// turned by `rotation` in the object's own space. An object may carry several (a car's body and
// wheels). Plain data; nothing here draws.
class ShapeRenderer : public Behaviour<ShapeRenderer> {
 public:
  static constexpr std::string_view kClassName = "ShapeRenderer";
  static void reflect(Reflect<ShapeRenderer>& r);

  ShapeRenderer() = default;
  ShapeRenderer(Primitive p, Vec3 s, Vec4 c, Vec3 o = Vec3(0.f))
      : primitive(p), size(s), colour(c), offset(o) {}

  Primitive primitive = Primitive::Box;
  Vec3 size{1.f};                      // scale of the unit primitive
  Vec4 colour{0.8f, 0.8f, 0.8f, 1.f};  // alpha below 1 is drawn see-through
  Vec3 offset{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  bool visible = true;
  // Drawn over everything in flat colour, seen through buildings (the objective's beacon).
  bool through_walls = false;

  // Object to world for the unit primitive: the object's transform, then offset, turn, size.
  Mat4 world_matrix() const;
  // Drawn this frame: visible, enabled and on an active object.
  bool drawn() const { return visible && is_active_and_enabled(); }
};

}  // namespace skycar
