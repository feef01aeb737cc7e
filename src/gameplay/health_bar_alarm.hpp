#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/ui/color.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class AudioSource;

namespace ui {
class Slider;
}

// Makes the health bar speak: the bar flashes whenever its value drops (a hit), and at or
// below `lowShare` of the full bar it pulses red, `warning` shows and `warningClip` sounds
// once as health falls that low. Runs on real time, so the bar stays alive behind the pause.
class HealthBarAlarm : public Behaviour<HealthBarAlarm> {
 public:
  static constexpr std::string_view kClassName = "HealthBarAlarm";
  static void reflect(Reflect<HealthBarAlarm>& r);

  Ref<ui::Slider> bar;
  Ref<GameObject> warning;
  Ref<AudioSource> source;
  AudioClipPtr warningClip;
  float lowShare = 0.3f;
  float flashSeconds = 0.45f;
  float pulsesPerSecond = 2.5f;
  ui::Color healthy{0.2f, 0.85f, 0.3f, 1.f};
  ui::Color flash{1.f, 1.f, 1.f, 1.f};
  ui::Color low{0.95f, 0.15f, 0.1f, 1.f};

  bool flashing() const { return flash_left_ > 0.f; }
  bool lowHealth() const { return low_; }

  void late_update() override;

 private:
  ui::Color bar_colour() const;

  float last_value_ = -1.f;
  float flash_left_ = 0.f;
  float clock_ = 0.f;
  bool low_ = false;
};

}  // namespace skycar
