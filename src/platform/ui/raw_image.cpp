/*
 * Takes received picture bytes or ready pixels into the widget's texture. The byte path decodes
 * and then goes through the pixel path, so one size check covers both, and each accepted picture
 * or clear raises the version.
 */
#include "platform/ui/raw_image.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image_decoder.hpp"

namespace skycar::ui {

bool RawImage::set_texture_from_bytes(std::string_view bytes, std::size_t max_bytes,
                                      int max_dimension) {
  DecodedImage d = decode_image(bytes, max_bytes, max_dimension);
  if (!d.ok) {
    world().log().error("RawImage " + game_object().name() + ": " + d.error);
    return false;
  }
  return set_texture(d.width, d.height, std::move(d.rgba));
}

bool RawImage::set_texture(int width, int height, std::vector<std::uint8_t> rgba) {
  // The signs are checked first, as a negative side cast to size_t would become huge. A 2x3
  // picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    world().log().error("RawImage " + game_object().name() + ": pixel data does not match " +
                        std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  texture_.width = width;
  texture_.height = height;
  texture_.rgba = std::move(rgba);
  ++texture_.version;
  return true;
}

void RawImage::clear_texture() {
  texture_.width = 0;
  texture_.height = 0;
  texture_.rgba.clear();
  ++texture_.version;
}

}  // namespace skycar::ui
