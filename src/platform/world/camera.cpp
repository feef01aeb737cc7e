#include "platform/world/camera.hpp"

#include <algorithm>

#include "platform/world/minimap.hpp"

namespace skycar {

void Camera::reflect(Reflect<Camera>& r) {
  r.field("field_of_view", &Camera::field_of_view)
      .field("near_clip", &Camera::near_clip)
      .field("far_clip", &Camera::far_clip)
      .field("depth", &Camera::depth)
      .field("orthographic", &Camera::orthographic)
      .field("orthographic_size", &Camera::orthographic_size)
      .property("is_main", &Camera::is_main);
}

bool Camera::is_overlay() const {
  return overlay || game_object().get_component<MinimapOverlay>() != nullptr;
}

bool Camera::is_main() const {
  return main_camera(world()) == this;
}

namespace {

bool live(const Camera& c) {
  return c.is_active_and_enabled() && !c.game_object().pending_destroy();
}

}  // namespace

Camera* main_camera(World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.find_all<Camera>()) {
    if (!live(*c) || c->is_overlay()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

std::vector<Camera*> cameras_in_draw_order(World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.find_all<Camera>())
    if (live(*c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    bool ao = a->is_overlay(), bo = b->is_overlay();
    if (ao != bo) return bo;
    return a->depth < b->depth;
  });
  return out;
}

}  // namespace skycar
