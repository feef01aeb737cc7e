#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/widget.hpp"

namespace skycar {

class LevelController;

// A parking zone: the level is won once the player's vehicle has stayed inside for
// maxTimeToStayInPosition. Time spent outside drains the progress back at the same rate.
class GameWinConditions : public Behaviour<GameWinConditions> {
 public:
  static constexpr std::string_view kClassName = "GameWinConditions";
  static void reflect(Reflect<GameWinConditions>& r);

  float maxTimeToStayInPosition = 2.f;
  Ref<ui::Canvas> parkingImageCanvas;  // the indicator, shown while inside
  Ref<ui::Image> parkingImage;         // fill = time inside / maxTimeToStayInPosition
  Ref<LevelController> levelController;
  bool isPlayerEnteredPosition = false;
  float totalTimeInPosition = 0.f;

  void start() override;
  void update() override;
  void on_trigger_enter(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

 private:
  void set_indicator_shown(bool shown);
};

}  // namespace skycar
