#pragma once

#include <string_view>

#include "platform/ui/image_decoder.hpp"

namespace skycar::ui {

// PNG bytes to RGBA8 through libpng; a picture wider or taller than `max_dimension` is refused
// from its header, before any pixel memory is taken.
DecodedImage read_png(std::string_view bytes, int max_dimension);

}  // namespace skycar::ui
