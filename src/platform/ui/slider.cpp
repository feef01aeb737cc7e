/*
 * Keeps a slider's value legal by passing every setter through one clamp. Changing a bound or the
 * whole-number flag clamps the stored value again, so call order matters: on a default slider,
 * value 5 and then maximum 10 leaves 1.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace skycar::ui {

float Slider::clamped(float v) const {
  float lo = std::min(min_, max_);
  float hi = std::max(min_, max_);
  // NaN compares false with both bounds and would pass through the clamp.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (!whole_) return v;
  v = std::round(v);
  // Rounding can step outside the range: with 0 to 2.5, a value of 2.5 rounds to 3 and comes back
  // to 2.
  if (v > hi) v = std::floor(hi);
  if (v < lo) v = std::ceil(lo);
  return v > hi ? lo : v;  // no whole number inside the range
}

void Slider::set_value(float v) {
  value_ = clamped(v);
}

void Slider::set_min_value(float v) {
  min_ = v;
  value_ = clamped(value_);
}

void Slider::set_max_value(float v) {
  max_ = v;
  value_ = clamped(value_);
}

void Slider::set_whole_numbers(bool whole) {
  whole_ = whole;
  value_ = clamped(value_);
}

float Slider::normalized_value() const {
  if (max_ == min_) return 0.f;
  return (value_ - min_) / (max_ - min_);
}

void Slider::reflect(Reflect<Slider>& r) {
  r.property("value", &Slider::value, &Slider::set_value)
      .property("min_value", &Slider::min_value, &Slider::set_min_value)
      .property("max_value", &Slider::max_value, &Slider::set_max_value)
      .property("whole_numbers", &Slider::whole_numbers, &Slider::set_whole_numbers)
      .field("interactable", &Slider::interactable);
}

}  // namespace skycar::ui
