// The downloaded game-link list through the plist splitter: it must never crash, and what it
// returns must be what it promises (trimmed keys and values, no more keys than the text has).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "promo/plist_splitter.hpp"

namespace {

bool trimmed(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  return s.empty() || (!space(s.front()) && !space(s.back()));
}

std::size_t occurrences(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entries = skycar::promo::split_plist(text);
  if (!entries) return 0;
  if (entries->size() > occurrences(text, "</key>")) std::abort();
  for (const auto& [key, value] : *entries) {
    if (!trimmed(key) || !trimmed(value)) std::abort();
  }
  return 0;
}
