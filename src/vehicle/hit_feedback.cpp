#include "vehicle/hit_feedback.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/follow_camera.hpp"

namespace skycar {

namespace {
constexpr std::string_view kFlashObject = "hitFlash";
}

void HitFeedback::reflect(Reflect<HitFeedback>& r) {
  r.method("ApplyDamage", &HitFeedback::ApplyDamage)
      .method("flashing", &HitFeedback::flashing)
      .field("flashSeconds", &HitFeedback::flashSeconds)
      .field("shakeMetres", &HitFeedback::shakeMetres);
}

// A burst of hits restarts the flash each time but shakes the cameras once a shake: under
// heavy fire the cameras would otherwise be looked up many times a frame.
void HitFeedback::ApplyDamage(DamagePackage package) {
  if (package.Damage <= 0 || !game_object().active_in_hierarchy()) return;
  if (flash_left_ <= 0.f) set_flash(flashAlpha);
  flash_left_ = flashSeconds;
  if (shake_left_ > 0.f) return;
  shake_left_ = shakeSeconds;
  for (Camera* camera : cameras_in_draw_order(world())) {
    GameObject& o = camera->game_object();
    if (auto* c = o.get_component<CarFollowCamera>()) c->shake(shakeMetres, shakeSeconds);
    if (auto* c = o.get_component<FollowTargetCamera>()) c->shake(shakeMetres, shakeSeconds);
  }
}

void HitFeedback::update() {
  // Real time: a flash caught by the pause panel must not stay frozen on the screen.
  const float dt = world().time().unscaled_delta_time();
  shake_left_ = std::max(0.f, shake_left_ - dt);
  if (flash_left_ <= 0.f) return;
  flash_left_ = std::max(0.f, flash_left_ - dt);
  set_flash(flashAlpha * flash_left_ / std::max(flashSeconds, 1e-3f));
}

void HitFeedback::set_flash(float alpha) {
  if (!flash_) flash_ = world().find_object(kFlashObject);
  GameObject* flash = flash_.get();
  if (!flash) return;
  flash->set_active(alpha > 0.f);
  // Every image of the flash, inactive ones too, without a list: it fades every frame.
  flash->each_component_in_tree<ui::Image>([alpha](ui::Image& image) { image.color.a = alpha; });
}

}  // namespace skycar
