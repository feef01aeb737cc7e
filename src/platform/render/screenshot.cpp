/*
 * Copies the framebuffer into an Image with its top row first, and writes such an image out as a
 * PNG.
 */
#include "platform/render/screenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/gl.hpp"

namespace skycar::render {

// x and y must lie inside the image, since the index is not checked. Pixel (2, 1) of a 10-wide
// image starts at byte (1 * 10 + 2) * 4 = 48.
glm::u8vec4 Image::at(int x, int y) const {
  std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image read_back_buffer(glm::ivec2 size) {
  Image image{size.x, size.y, {}};
  if (size.x <= 0 || size.y <= 0) return image;
  const std::size_t row = std::size_t(size.x) * 4;
  std::vector<std::uint8_t> bottom_up(row * std::size_t(size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  image.rgba.resize(bottom_up.size());
  // GL returns the bottom row first, so with 3 rows, image row 0 is copied from row 2.
  for (int y = 0; y < size.y; ++y) {
    std::memcpy(&image.rgba[std::size_t(y) * row], &bottom_up[std::size_t(size.y - 1 - y) * row],
                row);
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool save_png(const Image& image, const std::filesystem::path& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

}  // namespace skycar::render
