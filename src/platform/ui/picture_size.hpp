#pragma once

#include <optional>
#include <string>

namespace skycar::ui {

// Why a picture of this size is refused, read from its header before any pixel memory is
// taken; nothing when it is within `max_dimension` pixels a side.
inline std::optional<std::string> oversize_problem(unsigned width, unsigned height,
                                                   int max_dimension) {
  if (width <= unsigned(max_dimension) && height <= unsigned(max_dimension)) return std::nullopt;
  return "image of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
         std::to_string(max_dimension) + " pixels a side";
}

}  // namespace skycar::ui
