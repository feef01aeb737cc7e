/*
 * Compares the bar's value with the previous frame's in late_update, derives the flash and
 * low-health states, then paints the bar from them. A flash takes precedence over the low-health
 * pulse.
 */
#include "gameplay/health_bar_alarm.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/slider.hpp"
#include "platform/world/audio_source.hpp"

namespace skycar {

namespace {

ui::Color blend(ui::Color a, ui::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void HealthBarAlarm::reflect(Reflect<HealthBarAlarm>& r) {
  r.method("flashing", &HealthBarAlarm::flashing)
      .method("lowHealth", &HealthBarAlarm::lowHealth)
      .field("lowShare", &HealthBarAlarm::lowShare)
      .field("flashSeconds", &HealthBarAlarm::flashSeconds);
}

void HealthBarAlarm::late_update() {
  ui::Slider* slider = bar.get();
  if (!slider) return;
  const float dt = world().time().unscaled_delta_time();
  clock_ += dt;
  flash_left_ = std::max(0.f, flash_left_ - dt);
  float value = slider->value();
  // The starting -1 marks that nothing has been read yet, so the first value cannot count as a
  // hit.
  if (last_value_ >= 0.f && value < last_value_) flash_left_ = flashSeconds;
  last_value_ = value;

  bool was_low = low_;
  // A bar at its minimum is not low, so the warning goes away at zero health.
  low_ = value > slider->min_value() && slider->normalized_value() <= lowShare;
  if (low_ && !was_low && warningClip)
    if (AudioSource* s = source.get()) s->play_one_shot(warningClip);
  if (GameObject* w = warning.get(); w && w->active_self() != low_) w->set_active(low_);
  slider->fill_color = bar_colour();
}

ui::Color HealthBarAlarm::bar_colour() const {
  if (flashing()) {
    // Two quick blinks over the flash.
    float phase = flash_left_ / std::max(flashSeconds, 1e-3f);
    // Phase falls from 1 to 0, so the flash colour shows while phase * 4 is between 3 and 4 and
    // again between 1 and 2; at 0.45 s each stretch lasts about 0.11 s.
    return std::fmod(phase * 4.f, 2.f) >= 1.f ? flash : (low_ ? low : healthy);
  }
  if (!low_) return healthy;
  // The sine is mapped to 0..1, fading between the low colour and 45% of its brightness.
  float pulse = 0.5f + 0.5f * std::sin(clock_ * pulsesPerSecond * 2.f * std::numbers::pi_v<float>);
  return blend(low, {low.r * 0.45f, low.g * 0.45f, low.b * 0.45f, low.a}, pulse);
}

}  // namespace skycar
