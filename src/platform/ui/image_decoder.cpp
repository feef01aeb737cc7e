/*
 * Picks a decoder for image bytes by their leading signature, not by a file name or declared type.
 * Empty and overlong input is turned away before a decoder sees it, and max_dimension is passed on
 * for the decoder to apply.
 */
#include "platform/ui/image_decoder.hpp"

#include <cstring>

#include "platform/ui/jpeg_reader.hpp"
#include "platform/ui/png_reader.hpp"

namespace skycar::ui {

namespace {

bool is_png(std::string_view b) {
  static constexpr unsigned char kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test comes first, so memcmp() does not read past a short input.
  return b.size() >= 8 && std::memcmp(b.data(), kMagic, 8) == 0;
}

bool is_jpeg(std::string_view b) {
  // Where char is signed, 0xff would read as -1 and not match without the casts.
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xff &&
         static_cast<unsigned char>(b[1]) == 0xd8 && static_cast<unsigned char>(b[2]) == 0xff;
}

DecodedImage failure(std::string why) {
  DecodedImage d;
  d.error = std::move(why);
  return d;
}

}  // namespace

DecodedImage decode_image(std::string_view bytes, std::size_t max_bytes, int max_dimension) {
  if (bytes.empty()) return failure("no image data");
  if (bytes.size() > max_bytes) {
    return failure("image data of " + std::to_string(bytes.size()) +
                   " bytes is over the limit of " + std::to_string(max_bytes));
  }
  if (is_png(bytes)) return read_png(bytes, max_dimension);
  if (is_jpeg(bytes)) return read_jpeg(bytes, max_dimension);
  return failure("not a PNG or JPEG image");
}

}  // namespace skycar::ui
