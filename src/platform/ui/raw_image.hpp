#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/color.hpp"
#include "platform/ui/image_decoder.hpp"
#include "platform/ui/texture.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

// A widget that shows a picture received at run time (downloaded icons and promotions).
class RawImage : public WidgetBehaviour<RawImage> {
 public:
  static constexpr std::string_view kClassName = "RawImage";
  static constexpr std::size_t kDefaultMaxBytes = 4u << 20;
  // More than any widget of ours shows; a larger picture only costs memory and decode time.
  static constexpr int kDefaultMaxDimension = 2048;

  // Decodes PNG or JPEG bytes into the texture. Oversize, undecodable or too large pictures
  // are refused with an error line and the previous texture stays.
  bool set_texture_from_bytes(std::string_view bytes, std::size_t max_bytes = kDefaultMaxBytes,
                              int max_dimension = kDefaultMaxDimension);
  // Takes a picture decoded elsewhere (on a download's worker); a failed one is logged with
  // its reason and the previous texture stays.
  bool set_texture(DecodedImage picture);
  // Takes ready RGBA8 pixels; refused when the size does not match.
  bool set_texture(int width, int height, std::vector<std::uint8_t> rgba);
  void clear_texture();

  const Texture& texture() const { return texture_; }
  bool has_texture() const { return !texture_.empty(); }

  Color color = kWhite;

 private:
  Texture texture_;
};

}  // namespace skycar::ui
