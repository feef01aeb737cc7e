/*
 * Decodes PNG bytes with libpng's simplified API in two steps, a header read and a pixel read,
 * with the size check between them.
 */
#include "platform/ui/png_reader.hpp"

#include <png.h>

#include <string>

#include "platform/ui/picture_size.hpp"

namespace skycar::ui {

DecodedImage read_png(std::string_view bytes, int max_dimension) {
  DecodedImage d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  auto undecodable = [&] {
    d.error = std::string("undecodable image: ") + image.message;
    d.rgba.clear();
    return d;
  };
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return undecodable();
  if (auto problem = oversize_problem(image.width, image.height, max_dimension)) {
    // A failed begin and the finishing read both free libpng's state themselves; leaving between
    // the two has to free it here.
    png_image_free(&image);
    d.error = *problem;
    return d;
  }
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) return undecodable();
  d.ok = true;
  d.width = int(image.width);
  d.height = int(image.height);
  return d;
}

}  // namespace skycar::ui
