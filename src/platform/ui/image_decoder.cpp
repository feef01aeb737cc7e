#include "platform/ui/image_decoder.hpp"

#include "platform/ui/jpeg_check.hpp"
#include "platform/ui/png_check.hpp"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace skycar::ui {

namespace {

bool is_png(std::string_view b) {
  static constexpr unsigned char kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), kMagic, 8) == 0;
}

bool is_jpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xff &&
         static_cast<unsigned char>(b[1]) == 0xd8 && static_cast<unsigned char>(b[2]) == 0xff;
}

std::string stb_reason() {
  const char* r = stbi_failure_reason();
  return r ? r : "unknown reason";
}

DecodedImage failure(std::string why) {
  DecodedImage d;
  d.error = std::move(why);
  return d;
}

}  // namespace

DecodedImage decode_image(std::string_view bytes, std::size_t max_bytes, int max_dimension) {
  if (bytes.empty()) return failure("no image data");
  if (bytes.size() > max_bytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return failure("image data of " + std::to_string(bytes.size()) +
                   " bytes is over the limit of " + std::to_string(max_bytes));
  }
  // Only the two formats we serve; stb's other decoders are not worth the exposure.
  if (!is_png(bytes) && !is_jpeg(bytes)) return failure("not a PNG or JPEG image");
  if (is_jpeg(bytes)) {
    if (auto problem = jpeg_table_problem(bytes)) return failure(*problem);
  }
  if (is_png(bytes)) {
    if (auto problem = png_chunk_problem(bytes)) return failure(*problem);
  }

  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    return failure("undecodable image: " + stb_reason());
  }
  if (w <= 0 || h <= 0 || w > max_dimension || h > max_dimension) {
    return failure("image of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                   std::to_string(max_dimension) + " pixels a side");
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return failure("undecodable image: " + stb_reason());

  DecodedImage d;
  d.ok = true;
  d.width = w;
  d.height = h;
  d.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return d;
}

}  // namespace skycar::ui
