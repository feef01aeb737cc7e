#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/view.hpp"

namespace skycar {
class World;
class Camera;
}  // namespace skycar

namespace skycar::desktop {

// Where a minimap that fills the screen by default is put instead: a square in the top
// right corner, this share of the window's height.
inline constexpr float kMinimapShare = 0.3f;

// One camera's look at the world, with the layers it draws.
struct SceneView {
  render::View view;
  std::uint32_t culling_mask = 0xFFFFFFFFu;
};

// What the window shows of the world this frame: its shapes and the views to draw them from.
struct SceneFrame {
  render::DrawList list;
  std::vector<int> layers;  // of each item in `list`, for the cameras' culling masks
  std::vector<SceneView> views;
  glm::vec4 clear_colour{0.f, 0.f, 0.f, 1.f};  // behind everything, also with no camera

  // The items a view draws: all of them, or those on its layers.
  const render::DrawList& items_for(const SceneView& view, render::DrawList& scratch) const;
};

// Every drawn ShapeRenderer and every live particle (as a small sphere of its size and colour).
void collect_shapes(const World& world, SceneFrame& frame);

// The main camera over the whole window (its own viewport), then every shown minimap or
// other overlay camera, lit by the scene's first DirectionalLight (or a default sun). Main
// views fade into their sky with distance; overlays are drawn without fog.
void collect_views(World& world, glm::ivec2 framebuffer, SceneFrame& frame);

// The same view as a camera gives it, inside `framebuffer`.
render::View view_of(const Camera& camera, glm::ivec2 framebuffer, const render::DirectionalLight&);

// Fills `frame` afresh with both of the above.
void build_scene_frame(World& world, glm::ivec2 framebuffer, SceneFrame& frame);

}  // namespace skycar::desktop
