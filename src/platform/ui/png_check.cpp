#include "platform/ui/png_check.hpp"

#include <cstdint>

namespace skycar::ui {

namespace {

constexpr std::size_t kSignature = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around the data

std::uint32_t big_endian(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

std::optional<std::string> png_chunk_problem(std::string_view bytes) {
  std::size_t at = kSignature;
  while (at + kChunkFrame <= bytes.size()) {
    std::uint64_t length = big_endian(bytes, at);
    if (length > bytes.size() - at - kChunkFrame)
      return "PNG chunk claims " + std::to_string(length) + " bytes, more than the file holds";
    if (bytes.substr(at + 4, 4) == "IEND") return std::nullopt;
    at += kChunkFrame + length;
  }
  return std::nullopt;  // a cut file: stb reports it as undecodable
}

}  // namespace skycar::ui
