#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

namespace ui {
class Text;
}

// A frame-rate label: every `updateInterval` seconds of game time it shows the mean of the
// per-frame rates (time scale / frame time, so the real rate whatever the scale) since the
// last refresh. Its object survives scene changes, and it asks for 300 frames a second.
// A copy brought by a later scene removes its object, so reloading a level shows one label.
class FrameRateLabel : public Behaviour<FrameRateLabel>, public SingleInstance<FrameRateLabel> {
 public:
  static constexpr std::string_view kClassName = "FPSCS";
  static void reflect(Reflect<FrameRateLabel>& r);

  static constexpr int kTargetFrameRate = 300;

  Ref<ui::Text> FPSText;
  float updateInterval = 0.5f;
  float accum = 0.f;
  std::int32_t frames = 0;
  float timeleft = 0.f;

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace skycar
