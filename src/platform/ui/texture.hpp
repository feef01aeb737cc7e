#pragma once

#include <cstdint>
#include <vector>

namespace skycar::ui {

// An RGBA8 image held by the UI, rows top to bottom. The renderer uploads it again whenever
// `version` changes.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::uint64_t version = 0;

  bool empty() const { return rgba.empty(); }
};

}  // namespace skycar::ui
