/*
 * Fills a widget's texture. Encoded bytes are decoded, a decoded picture is unpacked, and both end
 * in the pixel overload, which checks before it touches the texture, so a refusal changes nothing.
 */
#include "platform/ui/raw_image.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace skycar::ui {

bool RawImage::set_texture_from_bytes(std::string_view bytes, std::size_t max_bytes,
                                      int max_dimension) {
  return set_texture(decode_image(bytes, max_bytes, max_dimension));
}

bool RawImage::set_texture(DecodedImage picture) {
  if (!picture.ok) {
    world().log().error("RawImage " + game_object().name() + ": " + picture.error);
    return false;
  }
  return set_texture(picture.width, picture.height, std::move(picture.rgba));
}

bool RawImage::set_texture(int width, int height, std::vector<std::uint8_t> rgba) {
  // Signs come first, as a negative side would turn huge in the cast; 2x3 pixels need 2 * 3 * 4 =
  // 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    world().log().error("RawImage " + game_object().name() + ": pixel data does not match " +
                        std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  texture_.width = width;
  texture_.height = height;
  texture_.rgba = std::move(rgba);
  // Goes up on a clear too, so a changed number means changed contents.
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
