#include "vehicle/hit_feedback.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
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

void HitFeedback::ApplyDamage(DamagePackage package) {
  if (package.Damage <= 0 || !game_object().active_in_hierarchy()) return;
  flash_left_ = flashSeconds;
  set_flash(flashAlpha);
  for (auto* c : world().find_all<CarFollowCamera>()) c->shake(shakeMetres, shakeSeconds);
  for (auto* c : world().find_all<FollowTargetCamera>()) c->shake(shakeMetres, shakeSeconds);
}

void HitFeedback::update() {
  if (flash_left_ <= 0.f) return;
  // Real time: a flash caught by the pause panel must not stay frozen on the screen.
  flash_left_ = std::max(0.f, flash_left_ - world().time().unscaled_delta_time());
  set_flash(flashAlpha * flash_left_ / std::max(flashSeconds, 1e-3f));
}

void HitFeedback::set_flash(float alpha) {
  GameObject* flash = world().find_object(kFlashObject);
  if (!flash) return;
  flash->set_active(alpha > 0.f);
  for (auto* image : flash->get_components_in_children<ui::Image>(true)) image->color.a = alpha;
}

}  // namespace skycar
