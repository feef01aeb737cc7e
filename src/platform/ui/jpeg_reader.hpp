#pragma once

#include <string_view>

#include "platform/ui/image_decoder.hpp"

namespace skycar::ui {

// JPEG bytes to RGBA8 through libjpeg-turbo; a picture wider or taller than `max_dimension` is
// refused from its header, and a progressive one of implausibly many scans part way.
DecodedImage read_jpeg(std::string_view bytes, int max_dimension);

}  // namespace skycar::ui
