#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skycar::ui {

struct DecodedImage {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string error;  // why it failed, for the log
};

// Decodes downloaded PNG or JPEG bytes to RGBA8. Anything larger than `max_bytes`, of another
// format, undecodable, or wider or taller than `max_dimension` is refused before decoding
// where possible, so a hostile download cannot make us allocate a huge picture.
DecodedImage decode_image(std::string_view bytes, std::size_t max_bytes, int max_dimension);

}  // namespace skycar::ui
