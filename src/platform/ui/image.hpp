#pragma once

#include <string>
#include <string_view>

#include "platform/ui/color.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
const EnumInfo& describe_enum(ImageType);
const EnumInfo& describe_enum(FillMethod);

// A tinted sprite (or a plain colour box without one). A Filled image draws only the share
// `fill_amount` of itself, as a bar or a ring, for progress displays.
class Image : public WidgetBehaviour<Image> {
 public:
  static constexpr std::string_view kClassName = "Image";
  static void reflect(Reflect<Image>& r);

  Color color = kWhite;
  std::string sprite;  // asset name; empty draws a plain box
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;

  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);  // clamped to 0..1

 private:
  float fill_amount_ = 1.f;
};

}  // namespace skycar::ui
