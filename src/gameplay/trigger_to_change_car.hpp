#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class GamePlayController;

// A trigger volume that turns a flying car back into a ground car as it flies in.
class TriggerToChangeCar : public Behaviour<TriggerToChangeCar> {
 public:
  static constexpr std::string_view kClassName = "TriggerToChangeCar";
  static void reflect(Reflect<TriggerToChangeCar>& r);

  Ref<GamePlayController> mGM;

  void on_trigger_enter(Collider& other) override;
};

}  // namespace skycar
