#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/math.hpp"

namespace skycar::render {

// RGBA8 pixels, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  glm::u8vec4 at(int x, int y) const;
};

// Reads the back buffer of the current context: call after drawing and before Window::swap().
// Alpha comes back opaque, as the window shows it.
Image read_back_buffer(glm::ivec2 size);

// Writes the image as a PNG; false when the file cannot be written.
bool save_png(const Image& image, const std::filesystem::path& path);

}  // namespace skycar::render
