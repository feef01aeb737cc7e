// Downloaded PNG or JPEG bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/image_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kMaxDimension = 512;
  auto image = skycar::ui::decode_image(std::string_view(reinterpret_cast<const char*>(data), size),
                                        1 << 20, kMaxDimension);
  // An accepted picture must keep within the limit on both sides and hold four bytes a pixel, so 2
  // by 3 needs exactly 24. The cast makes the product a std::size_t instead of an int.
  if (image.ok && (image.width > kMaxDimension || image.height > kMaxDimension ||
                   image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)) {
    __builtin_trap();
  }
  return 0;
}
