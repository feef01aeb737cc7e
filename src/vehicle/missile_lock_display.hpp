#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class WeaponController;

// Shows `sign` ("MISSILE LOCKED") while the player's missile launcher (launcher 1 of the current
// vehicle's weapon controller) holds a target in clear sight, the only time it fires.
class MissileLockDisplay : public Behaviour<MissileLockDisplay> {
 public:
  static constexpr std::string_view kClassName = "MissileLockDisplay";
  static void reflect(Reflect<MissileLockDisplay>& r);

  Ref<GameObject> sign;

  bool locked();
  void late_update() override;  // after the launchers have looked this frame

 private:
  Ref<WeaponController> weapons_;
};

}  // namespace skycar
