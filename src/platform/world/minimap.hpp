#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// The map view: sits on the map camera and keeps it `height` above its target looking
// straight down, north up unless it turns with the target. Its camera counts as an overlay, so
// it is never the main camera; the renderer draws it only while `is_shown` is set.
class MinimapOverlay : public Behaviour<MinimapOverlay> {
 public:
  static constexpr std::string_view kClassName = "MinimapOverlay";
  static void reflect(Reflect<MinimapOverlay>& r);

  float height = 60.f;
  bool rotate_with_target = false;
  bool is_shown = true;

  void set_target(GameObject* target);
  GameObject* target() const { return target_.get(); }

  void late_update() override;

 private:
  Ref<GameObject> target_ref() const { return target_; }
  void set_target_ref(Ref<GameObject> t) { set_target(t.get()); }
  void follow();

  Ref<GameObject> target_;
};

}  // namespace skycar
