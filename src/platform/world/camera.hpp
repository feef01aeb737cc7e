#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// What a camera wipes before drawing into its viewport.
enum class CameraClear { Colour, DepthOnly, Nothing };

// A part of the screen in fractions of its size, measured from the top-left corner.
struct ViewportRect {
  float x = 0.f;
  float y = 0.f;
  float width = 1.f;
  float height = 1.f;

  bool full_screen() const { return x == 0.f && y == 0.f && width == 1.f && height == 1.f; }
};

// A view into the world from its object's transform (looking along +Z). The renderer draws
// every enabled camera on an active object, lowest depth first; overlay cameras (the minimap)
// draw after the others and are never the main view.
class Camera : public Behaviour<Camera> {
 public:
  static constexpr std::string_view kClassName = "Camera";
  static void reflect(Reflect<Camera>& r);
  void awake() override;
  void on_destroy() override;

  float field_of_view = 60.f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.f;
  float depth = 0.f;  // draw order and main-camera priority: higher wins
  ViewportRect viewport;
  CameraClear clear = CameraClear::Colour;
  Vec4 clear_colour{0.45f, 0.62f, 0.85f, 1.f};
  bool orthographic = false;
  float orthographic_size = 50.f;            // half the view's height in world units
  std::uint32_t culling_mask = 0xFFFFFFFFu;  // layers drawn, one bit per layer index
  bool overlay = false;                      // drawn over the main view (minimap)

  // True for a camera that draws over the scene rather than being the scene's view.
  bool is_overlay() const;
  // This camera is the one main_camera() picks.
  bool is_main() const;
  bool draws_layer(int layer) const {
    return layer >= 0 && layer < 32 && (culling_mask >> layer) & 1u;
  }
};

// The highest-depth enabled camera on an active object that is not an overlay; the first one
// created wins a tie. Null when there is none.
Camera* main_camera(World& world);

// The world's cameras from their awake to their end, so that finding the main one each frame
// does not search the scene.
struct CameraList {
  std::vector<Camera*> cameras;
};

// Enabled, on an active object that is not being destroyed.
bool is_live(const Camera& c);

// Every live camera, in the order they woke, handed to `visit` without a list being built: for
// what needs no draw order.
template <class Visit>
void each_live_camera(World& world, Visit&& visit) {
  if (const auto* list = world.find_service<CameraList>())
    for (Camera* c : list->cameras)
      if (is_live(*c)) visit(*c);
}

// Every enabled camera on an active object in the order they draw: scene cameras by depth,
// then overlays by depth (creation order breaks ties).
std::vector<Camera*> cameras_in_draw_order(World& world);

}  // namespace skycar
