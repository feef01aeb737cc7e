// A downloaded HTTP answer, fed in the pieces the first bytes choose.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/http_response_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The piece is 1 to 64 bytes long: a first byte of 63 gives 64, and 64 gives 1 again. It is
  // never 0, so the loop below always advances.
  std::size_t piece = 1 + data[0] % 64;
  bool close = data[1] & 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  skycar::HttpResponseReader reader(4096, {2048, 20});
  while (!bytes.empty()) {
    auto taken = std::min(piece, bytes.size());
    reader.feed(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
  }
  if (close) reader.close();
  // The body may not outgrow the 4096 given to the reader.
  if (reader.body().size() > 4096) __builtin_trap();
  reader.header("Location");
  return 0;
}
