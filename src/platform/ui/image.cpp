/*
 * Names the image enums and an image's properties for reflection, and keeps the fill amount within
 * range.
 */
#include "platform/ui/image.hpp"

#include <cmath>

namespace skycar::ui {

const EnumInfo& describe_enum(ImageType) {
  static const EnumInfo info{"ImageType", {{"Simple", 0}, {"Filled", 1}}};
  return info;
}

const EnumInfo& describe_enum(FillMethod) {
  static const EnumInfo info{"FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
  return info;
}

void Image::set_fill_amount(float amount) {
  // NaN fails both comparisons below and would be stored as it is.
  if (std::isnan(amount)) amount = 0.f;
  fill_amount_ = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount);
}

void Image::reflect(Reflect<Image>& r) {
  // Registered with its setter, so values set through reflection are clamped too.
  r.property("fill_amount", &Image::fill_amount, &Image::set_fill_amount)
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("fill_method", &Image::fill_method);
}

}  // namespace skycar::ui
