/*
 * Pixel predicates and counters with which the render tests judge a read-back image. A predicate
 * such as is_red is handed to count_pixels, which returns how many pixels match and their mean
 * position. Alpha plays no part in these colour checks.
 */
#pragma once

#include <cstdlib>
#include <functional>
#include <set>

#include "platform/render/screenshot.hpp"

namespace skycar::render {

inline bool is_red(glm::u8vec4 p) {
  return p.x > 80 && p.x > 2 * p.y && p.x > 2 * p.z;
}
// The sky colour is about (102, 153, 230): its blue is more than twice the red but not twice the
// green, so sky does not count as blue.
inline bool is_blue(glm::u8vec4 p) {
  return p.z > 80 && p.z > 2 * p.x && p.z > 2 * p.y;
}
inline bool is_green(glm::u8vec4 p) {
  return p.y > 80 && p.y > 2 * p.x && p.y > 2 * p.z;
}

inline bool near_colour(glm::u8vec4 p, glm::vec4 c, int tolerance = 3) {
  auto close = [&](int got, float want) {
    // Adding 0.5 rounds to the nearest byte: 0.6 becomes 153, so 150 to 156 pass at the default
    // tolerance.
    return std::abs(got - int(want * 255.f + 0.5f)) <= tolerance;
  };
  return close(p.x, c.x) && close(p.y, c.y) && close(p.z, c.z);
}

struct PixelCount {
  int count = 0;
  double mean_x = 0;
  double mean_y = 0;
};

// How many pixels inside [x0, x1) x [y0, y1) match, and where they sit on average.
inline PixelCount count_pixels(const Image& image, const std::function<bool(glm::u8vec4)>& match,
                               int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  // A negative end stands for the image's edge.
  if (x1 < 0) x1 = image.width;
  if (y1 < 0) y1 = image.height;
  PixelCount c;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!match(image.at(x, y))) continue;
      ++c.count;
      c.mean_x += x;
      c.mean_y += y;
    }
  }
  // With no match the means stay 0, which looks like a real position, so check count before using
  // them.
  if (c.count > 0) {
    c.mean_x /= c.count;
    c.mean_y /= c.count;
  }
  return c;
}

inline std::size_t distinct_colours(const Image& image) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      glm::u8vec4 p = image.at(x, y);
      colours.insert(std::uint32_t(p.x) << 16 | std::uint32_t(p.y) << 8 | p.z);
    }
  }
  return colours.size();
}

}  // namespace skycar::render
