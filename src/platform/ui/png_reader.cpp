#include "platform/ui/png_reader.hpp"

#include <png.h>

#include <string>

namespace skycar::ui {

DecodedImage read_png(std::string_view bytes, int max_dimension) {
  DecodedImage d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    d.error = std::string("undecodable image: ") + image.message;
    return d;
  }
  if (image.width > unsigned(max_dimension) || image.height > unsigned(max_dimension)) {
    d.error = "image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
              " is larger than " + std::to_string(max_dimension) + " pixels a side";
    png_image_free(&image);
    return d;
  }
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) {
    d.error = std::string("undecodable image: ") + image.message;
    d.rgba.clear();
    return d;
  }
  d.ok = true;
  d.width = int(image.width);
  d.height = int(image.height);
  return d;
}

}  // namespace skycar::ui
