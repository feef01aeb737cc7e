/*
 * Turns the world's shapes, particles, light and cameras into plain draw data: a flat list of
 * items plus one view per camera. build_scene_frame empties the frame, then gathers shapes and
 * views into it; items_for later picks a view's share of the items through its culling mask. The
 * layers run parallel to the items, index for index, so code that adds to one must add to the
 * other.
 */
#include "platform/render/desktop/scene_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/ui/rect.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/light.hpp"
#include "platform/world/minimap.hpp"
#include "platform/world/particle_system.hpp"
#include "platform/world/shape.hpp"

namespace skycar::desktop {

namespace {

// The fog never starts nearer than this share of its end, nor ends beyond this distance,
// so a long far plane still shows the city fading into the sky.
constexpr float kFogStartShare = 0.4f;
constexpr float kFogFarthest = 600.f;

render::Shape shape_of(Primitive p) {
  switch (p) {
    case Primitive::Box:
      return render::Shape::Box;
    case Primitive::Sphere:
      return render::Shape::Sphere;
    case Primitive::Capsule:
      return render::Shape::Capsule;
    case Primitive::Cylinder:
      return render::Shape::Cylinder;
    case Primitive::Plane:
      return render::Shape::Plane;
  }
  // Reached only when the value matches no enumerator; such a shape is drawn as a box.
  return render::Shape::Box;
}

render::DirectionalLight scene_light(const World& world) {
  render::DirectionalLight light;
  for (const DirectionalLight* sun : world.find_all<DirectionalLight>()) {
    // Inactive suns are skipped rather than ending the search; if none is active, the light keeps
    // its default values.
    if (!sun->is_active_and_enabled()) continue;
    light.direction = sun->direction();
    light.colour = sun->colour * sun->intensity;
    light.ambient = sun->ambient;
    break;
  }
  return light;
}

render::Viewport viewport_of(const ViewportRect& r, glm::ivec2 fb) {
  auto px = [](float share, int size) { return int(std::lround(share * float(size))); };
  return {px(r.x, fb.x), px(r.y, fb.y), px(r.width, fb.x), px(r.height, fb.y)};
}

// An overlay camera's box belongs to the user interface's canvas, so it sits where the HUD
// around it is drawn in a window of any shape.
render::Viewport letterboxed(const ViewportRect& r, glm::ivec2 fb) {
  ui::Letterbox box = ui::Letterbox::fit(float(fb.x), float(fb.y));
  Vec2 lo = box.to_window({r.x * ui::kReferenceWidth, r.y * ui::kReferenceHeight});
  Vec2 hi = box.to_window(
      {(r.x + r.width) * ui::kReferenceWidth, (r.y + r.height) * ui::kReferenceHeight});
  auto px = [](float v) { return int(std::lround(v)); };
  // The size is the difference of the rounded edges, so boxes that share an edge meet without a
  // gap or overlap.
  return {px(lo.x), px(lo.y), px(hi.x) - px(lo.x), px(hi.y) - px(lo.y)};
}

render::Viewport corner(glm::ivec2 fb) {
  int side = int(float(fb.y) * kMinimapShare);
  // In a 1280 x 720 framebuffer the side is 216 and the margin 14, which puts the square at x
  // 1050, y 14. The margin stops shrinking at 4 pixels, below a height of 200.
  int margin = std::max(4, fb.y / 50);
  return {fb.x - side - margin, margin, side, side};
}

bool shown(const Camera& camera) {
  const auto* map = camera.game_object().get_component<MinimapOverlay>();
  // An overlay camera without a MinimapOverlay always counts as shown.
  return !map || (map->is_shown && map->is_active_and_enabled());
}

}  // namespace

const render::DrawList& SceneFrame::items_for(const SceneView& view,
                                              render::DrawList& scratch) const {
  // A full mask returns the frame's own list without copying. Otherwise the result is `scratch`,
  // which holds only until the next call that reuses it.
  if (view.culling_mask == 0xFFFFFFFFu) return list;
  scratch.clear();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    int layer = layers[i];
    // The range check must come before the shift, which is undefined for a negative count or one
    // of 32 and more. A mask of 5 keeps layers 0 and 2.
    if (layer >= 0 && layer < 32 && (view.culling_mask >> layer) & 1u)
      scratch.items.push_back(list.items[i]);
  }
  return scratch;
}

void collect_shapes(const World& world, SceneFrame& frame) {
  for (const ShapeRenderer* s : world.find_all<ShapeRenderer>()) {
    if (!s->drawn()) continue;
    frame.list.add(shape_of(s->primitive), s->world_matrix(), s->colour, s->through_walls);
    frame.layers.push_back(s->game_object().layer());
  }
  for (const ParticleSystem* p : world.find_all<ParticleSystem>()) {
    if (!p->is_active_and_enabled()) continue;
    int layer = p->game_object().layer();
    for (const Particle& particle : p->particles()) {
      // The unit sphere has diameter 1, so a particle's size is its diameter. Particles take their
      // system's layer.
      frame.list.add(render::Shape::Sphere,
                     render::trs(particle.position, kIdentity, Vec3(particle.size)),
                     particle.colour);
      frame.layers.push_back(layer);
    }
  }
}

render::View view_of(const Camera& camera, glm::ivec2 framebuffer,
                     const render::DirectionalLight& light) {
  render::View v;
  const Transform& t = camera.transform();
  v.camera.position = t.position();
  v.camera.rotation = t.rotation();
  v.camera.fov_y_degrees = camera.field_of_view;
  v.camera.near_plane = camera.near_clip;
  v.camera.far_plane = camera.far_clip;
  v.camera.orthographic = camera.orthographic;
  v.camera.ortho_half_height = camera.orthographic_size;
  v.viewport = viewport_of(camera.viewport, framebuffer);
  v.light = light;
  if (camera.clear == CameraClear::Colour) v.clear_colour = camera.clear_colour;
  if (!camera.orthographic && !camera.is_overlay()) {
    // A far plane of 1000 gives fog from 240 to 600; one of 100 gives fog from 40 to 100.
    float end = std::min(camera.far_clip, kFogFarthest);
    v.fog = {true, Vec3(camera.clear_colour), end * kFogStartShare, end};
  }
  return v;
}

void collect_views(World& world, glm::ivec2 framebuffer, SceneFrame& frame) {
  render::DirectionalLight light = scene_light(world);
  Camera* main = main_camera(world);
  // Without a main camera the overlays still get their views, and the frame keeps the clear colour
  // it came with.
  if (main) {
    frame.views.push_back({view_of(*main, framebuffer, light), main->culling_mask});
    if (main->clear == CameraClear::Colour) frame.clear_colour = main->clear_colour;
  }
  for (Camera* c : cameras_in_draw_order(world)) {
    if (!c->is_overlay() || !shown(*c)) continue;
    SceneView sv{view_of(*c, framebuffer, light), c->culling_mask};
    // Replaces the viewport view_of has set, which is measured against the whole framebuffer.
    sv.view.viewport =
        c->viewport.full_screen() ? corner(framebuffer) : letterboxed(c->viewport, framebuffer);
    frame.views.push_back(sv);
  }
}

void build_scene_frame(World& world, glm::ivec2 framebuffer, SceneFrame& frame) {
  // Clearing keeps the vectors' capacity, so a frame reused from tick to tick seldom allocates.
  frame.list.clear();
  frame.layers.clear();
  frame.views.clear();
  frame.clear_colour = {0.f, 0.f, 0.f, 1.f};
  collect_shapes(world, frame);
  collect_views(world, framebuffer, frame);
}

}  // namespace skycar::desktop
