#include "common/frame_rate_label.hpp"

#include <cstdio>

#include "platform/ui/text.hpp"

namespace skycar {

namespace {

// Float frame times summed to half a second may fall a hair short of it.
constexpr float kIntervalSlack = 1e-4f;

}  // namespace

void FrameRateLabel::reflect(Reflect<FrameRateLabel>& r) {
  r.field("updateInterval", &FrameRateLabel::updateInterval)
      .field("accum", &FrameRateLabel::accum)
      .field("frames", &FrameRateLabel::frames)
      .field("timeleft", &FrameRateLabel::timeleft);
}

void FrameRateLabel::awake() {
  FrameRateLabel* current = Instance(world());
  if (current && current != this && current->game_object().persistent()) {
    world().destroy(game_object());
    return;
  }
  SetInstance(world(), this);
  world().dont_destroy_on_load(game_object());
  world().time().set_target_frame_rate(kTargetFrameRate);
}

void FrameRateLabel::start() {
  if (!FPSText) {
    world().log().info("FramesPerSecond needs a GUIText component!");
    set_enabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FrameRateLabel::update() {
  const Time& time = world().time();
  float dt = time.delta_time();
  timeleft -= dt;
  // A frame of zero length (time scale 0) has no rate to add.
  if (dt > 0.f) {
    accum += time.time_scale() / dt;
    ++frames;
  }
  if (timeleft > kIntervalSlack) return;
  if (frames > 0 && FPSText) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(accum / frames));
    FPSText->set_text(std::string(":FPS = ") + shown);
  }
  timeleft = updateInterval;
  accum = 0.f;
  frames = 0;
}

}  // namespace skycar
