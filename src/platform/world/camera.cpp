/*
 * Keeps a per-world list of cameras and answers from it which one is the main camera and in what
 * order cameras draw. A camera joins the list in awake() and leaves it in on_destroy(), so
 * disabled ones stay listed and the live check filters them at each query. Depth decides first and
 * creation order settles ties.
 */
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
  // A minimap component makes its camera an overlay even when the flag is off, which also bars it
  // from being the main camera.
  return overlay || game_object().get_component<MinimapOverlay>() != nullptr;
}

bool Camera::is_main() const {
  return main_camera(world()) == this;
}

namespace {

// Live cameras in the order their objects were made.
std::vector<Camera*> live_cameras(World& world) {
  std::vector<Camera*> out;
  if (auto* list = world.find_service<CameraList>())
    for (Camera* c : list->cameras)
      if (is_live(*c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->game_object().creation_order() < b->game_object().creation_order();
  });
  return out;
}

}  // namespace

// An object waiting to be destroyed can still be listed, so being enabled is not enough.
bool is_live(const Camera& c) {
  return c.is_active_and_enabled() && !c.game_object().pending_destroy();
}

void Camera::awake() {
  world().ensure<CameraList>().cameras.push_back(this);
}

void Camera::on_destroy() {
  // Looks the list up without creating one, and erasing a camera that is not in it does nothing.
  if (auto* list = world().find_service<CameraList>()) std::erase(list->cameras, this);
}

// The deepest live camera that is no overlay, the first made among equals; asked for every
// frame, so found without a sorted list.
Camera* main_camera(World& world) {
  Camera* best = nullptr;
  each_live_camera(world, [&best](Camera& c) {
    if (c.is_overlay()) return;
    if (!best || c.depth > best->depth ||
        (c.depth == best->depth &&
         c.game_object().creation_order() < best->game_object().creation_order()))
      best = &c;
  });
  return best;
}

std::vector<Camera*> cameras_in_draw_order(World& world) {
  std::vector<Camera*> out = live_cameras(world);
  // Overlays go last whatever their depth: depths 1 and 0 with an overlay at -5 draw as 0, 1,
  // overlay. The sort must be stable, as equal depths rely on the creation order live_cameras()
  // set up.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    bool ao = a->is_overlay(), bo = b->is_overlay();
    if (ao != bo) return bo;
    return a->depth < b->depth;
  });
  return out;
}

}  // namespace skycar
