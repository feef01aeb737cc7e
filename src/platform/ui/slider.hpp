#pragma once

#include <string_view>

#include "platform/ui/color.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

// A value bar between min_value and max_value. The value is always kept inside the range
// (and whole when whole_numbers is set); `interactable` says whether the player may drag it.
class Slider : public WidgetBehaviour<Slider> {
 public:
  static constexpr std::string_view kClassName = "Slider";
  static void reflect(Reflect<Slider>& r);

  float value() const { return value_; }
  void set_value(float v);
  float min_value() const { return min_; }
  void set_min_value(float v);
  float max_value() const { return max_; }
  void set_max_value(float v);
  bool whole_numbers() const { return whole_; }
  void set_whole_numbers(bool whole);
  // 0 at min_value, 1 at max_value (0 for an empty range).
  float normalized_value() const;

  bool interactable = true;
  Color fill_color{0.2f, 0.8f, 0.2f, 1.f};
  Color background{0.1f, 0.1f, 0.1f, 0.8f};

 private:
  float clamped(float v) const;

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
  bool whole_ = false;
};

}  // namespace skycar::ui
