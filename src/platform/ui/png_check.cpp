#include "platform/ui/png_check.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>

namespace skycar::ui {

namespace {

constexpr std::size_t kSignature = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around the data

std::uint32_t big_endian(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The most bytes the image data may inflate to: every row with its filter byte, with room for
// the smaller rows of an interlaced image.
std::uint64_t raw_limit(std::string_view header) {
  std::uint64_t width = big_endian(header, 0), height = big_endian(header, 4);
  auto depth = static_cast<unsigned char>(header[8]),
       colour = static_cast<unsigned char>(header[9]);
  std::uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
  std::uint64_t row = (width * channels * depth + 7) / 8 + 1;
  return 2 * height * row + 8 * height + 1024;
}

// Whether `data` inflates to more than `limit` bytes; the output is counted, not kept.
bool inflates_beyond(const std::string& data, std::uint64_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::array<Bytef, 16384> sink;
  std::uint64_t out = 0;
  int status = Z_OK;
  while (status == Z_OK && out <= limit) {
    z.next_out = sink.data();
    z.avail_out = sink.size();
    status = inflate(&z, Z_NO_FLUSH);
    out += sink.size() - z.avail_out;
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short: stb says so
  }
  inflateEnd(&z);
  return out > limit;
}

}  // namespace

std::optional<std::string> png_chunk_problem(std::string_view bytes) {
  std::size_t at = kSignature;
  std::string header, data;
  while (at + kChunkFrame <= bytes.size()) {
    std::uint64_t length = big_endian(bytes, at);
    if (length > bytes.size() - at - kChunkFrame)
      return "PNG chunk claims " + std::to_string(length) + " bytes, more than the file holds";
    std::string_view type = bytes.substr(at + 4, 4), body = bytes.substr(at + 8, length);
    if (type == "IHDR" && body.size() >= 13) header = body;
    if (type == "IDAT") data += body;
    if (type == "IEND") break;
    at += kChunkFrame + length;
  }
  if (header.empty() || data.empty()) return std::nullopt;  // stb reports it as undecodable
  if (inflates_beyond(data, raw_limit(header)))
    return "PNG image data inflates to more than its size allows";
  return std::nullopt;
}

}  // namespace skycar::ui
