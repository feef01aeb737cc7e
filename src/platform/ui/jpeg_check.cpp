#include "platform/ui/jpeg_check.hpp"

#include <cstddef>
#include <cstdint>

namespace skycar::ui {
namespace {

constexpr unsigned char kDefineHuffman = 0xc4;
constexpr unsigned char kStartOfScan = 0xda;
constexpr unsigned char kEndOfImage = 0xd9;

// Past the end the decoder reads zeros, and so do we.
unsigned byte_at(std::string_view b, std::size_t i) {
  return i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
}

// Markers without a length: start of image, the restart markers and TEM.
bool stands_alone(unsigned marker) {
  return marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

// The tables of a DHT segment, read the way the decoder reads them: a class and id byte, 16
// counts, that many values, until the segment's length is used up (the counts may well run
// past it). False when the segment does not add up, which ends the decoder's reading too.
bool tables_fit(std::string_view b, std::size_t at, long length, std::string& problem) {
  long left = length - 2;
  at += 2;
  while (left > 0) {
    std::size_t codes = 0;
    for (std::size_t i = 1; i <= 16; ++i) codes += byte_at(b, at + i);
    if (codes > 256) {
      problem = "bad JPEG Huffman table: " + std::to_string(codes) + " codes, at most 256";
      return false;
    }
    at += 17 + codes;
    left -= static_cast<long>(17 + codes);
  }
  return left == 0;
}

// After a scan's header comes entropy-coded data, in which 0xFF is followed by a zero byte,
// another 0xFF or a restart marker; any other marker ends it.
std::size_t skip_scan_data(std::string_view b, std::size_t at) {
  for (; at + 1 < b.size(); ++at) {
    unsigned next = byte_at(b, at + 1);
    if (byte_at(b, at) == 0xff && next != 0 && next != 0xff && !(next >= 0xd0 && next <= 0xd7)) {
      return at;
    }
  }
  return b.size();
}

}  // namespace

std::optional<std::string> jpeg_table_problem(std::string_view b) {
  std::size_t at = 2;  // past the start-of-image marker
  while (at < b.size()) {
    // Like the decoder: bytes before a marker are skipped, and so are fill bytes.
    while (at < b.size() && byte_at(b, at) != 0xff) ++at;
    while (at < b.size() && byte_at(b, at) == 0xff) ++at;
    if (at >= b.size()) break;
    unsigned marker = byte_at(b, at++);
    if (marker == kEndOfImage) break;
    if (stands_alone(marker)) continue;
    long length = static_cast<long>((byte_at(b, at) << 8) | byte_at(b, at + 1));
    if (length < 2) break;
    if (marker == kDefineHuffman) {
      std::string problem;
      if (!tables_fit(b, at, length, problem)) {
        if (problem.empty()) break;
        return problem;
      }
    }
    at += static_cast<std::size_t>(length);
    if (marker == kStartOfScan) at = skip_scan_data(b, at);
  }
  return std::nullopt;
}

}  // namespace skycar::ui
