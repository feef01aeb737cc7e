/*
 * Turns plain ad ids into their scrambled form and back. Game ids are spread out among filler
 * digits, while AdMob ids are split into a prefix and two numbers, changed by arithmetic and
 * joined again. Both AdMob directions share the same splitting and joining helpers, but the
 * encoder is the stricter one. Encoders throw on input they cannot represent; decoders return
 * nullopt, since their input comes from outside. Nothing is kept between calls.
 */
#include "ads/ad_id_cipher.hpp"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace skycar::ads {
namespace {

// Game id layout.
constexpr std::size_t kLeadFirst = 1;
constexpr std::size_t kLeadSecond = 3;
constexpr std::size_t kStrideStart = 6;
constexpr std::size_t kStride = 2;

// AdMob numbers.
constexpr std::size_t kPrefixLength = 11;
constexpr std::int64_t kDivisor = 613;

// Filler digits depend on the id so that equal ids scramble alike and the list is reproducible.
char filler(std::string_view plain, std::size_t position) {
  // The arithmetic is unsigned, so long ids wrap around in a defined way and give the same digit
  // on every run.
  unsigned sum = static_cast<unsigned>(position) * 7u + 3u;
  for (char c : plain) sum = sum * 31u + static_cast<unsigned char>(c);
  return static_cast<char>('0' + sum % 10u);
}

bool is_space(char c) {
  // The range from '\t' to '\r' also takes in newline, vertical tab and form feed, whatever the
  // locale.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// A signed 64-bit decimal with an optional sign and white space around it.
std::optional<std::int64_t> parse_int64(std::string_view text) {
  std::string_view s = trim(text);
  // std::from_chars takes a minus sign but no plus, so the plus is removed here. The check after
  // it refuses "+-5", which would otherwise be read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12x" is refused, as is a number outside 64 bits, which
  // std::from_chars reports through ec.
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The prefix is a view into the id that was split, so the parts must not outlive that text.
struct AdmobParts {
  std::string_view prefix;
  std::int64_t first = 0;
  std::int64_t second = 0;
};

std::optional<AdmobParts> split_admob(std::string_view id, char separator, bool exact) {
  // At least one character must follow the prefix, which is checked only for its length, not its
  // wording.
  if (id.size() <= kPrefixLength) return std::nullopt;
  std::string_view rest = id.substr(kPrefixLength);
  std::size_t cut = rest.find(separator);
  if (cut == std::string_view::npos) return std::nullopt;
  std::string_view second = rest.substr(cut + 1);
  std::size_t after = second.find(separator);
  if (after != std::string_view::npos) {
    // The encoder refuses a third part, because it would be lost on the way; the decoder drops it.
    if (exact) return std::nullopt;
    second = second.substr(0, after);  // further parts are ignored
  }
  auto a = parse_int64(rest.substr(0, cut));
  auto b = parse_int64(second);
  if (!a || !b) return std::nullopt;
  return AdmobParts{id.substr(0, kPrefixLength), *a, *b};
}

std::string join_admob(std::string_view prefix, std::int64_t a, char separator, std::int64_t b) {
  std::string out(prefix);
  out += std::to_string(a);
  out += separator;
  out += std::to_string(b);
  return out;
}

}  // namespace

std::string scramble_game_id(std::string_view plain) {
  if (plain.size() < 2) throw std::invalid_argument("game id needs at least 2 characters");
  // The last of n characters lands at 6 + (n - 3) * 2 = 2n, so the length is 2n + 1: five
  // characters end at position 10 and take 11. Two characters stop right after the second lead.
  std::size_t length = plain.size() == 2 ? kLeadSecond + 1 : kStrideStart + 2 * plain.size() - 5;
  std::string out(length, '0');
  // Every position gets a filler first, then the plain characters overwrite their own places.
  for (std::size_t i = 0; i < length; ++i) out[i] = filler(plain, i);
  out[kLeadFirst] = plain[0];
  out[kLeadSecond] = plain[1];
  for (std::size_t i = 2; i < plain.size(); ++i) out[kStrideStart + (i - 2) * kStride] = plain[i];
  return out;
}

std::optional<std::string> unscramble_game_id(std::string_view scrambled) {
  if (scrambled.size() <= kLeadSecond) return std::nullopt;
  std::string out{scrambled[kLeadFirst], scrambled[kLeadSecond]};
  // Inputs of 4 to 6 characters have nothing at position 6, so they give just the two leading
  // characters.
  for (std::size_t i = kStrideStart; i < scrambled.size(); i += kStride) out += scrambled[i];
  return out;
}

std::string scramble_admob_id(std::string_view plain, char separator) {
  auto parts = split_admob(plain, separator, true);
  if (!parts) throw std::invalid_argument("not an AdMob id: " + std::string(plain));
  const std::int64_t publisher = parts->first;
  const std::int64_t unit = parts->second;
  // A remainder below the divisor, with the publisher's sign, survives division toward zero.
  std::int64_t remainder = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(unit) * 31u + 17u) % static_cast<std::uint64_t>(kDivisor));
  // For P = -2 and a remainder of 5, A is -1226 - 5 = -1231, which divides back to -2. Adding 5
  // instead would give -1221 and decode as -1.
  if (publisher < 0) remainder = -remainder;
  std::int64_t a = 0;
  std::int64_t b = 0;
  // Each builtin returns true on overflow. With P = 2 and U = 10 the remainder is 327, so A = 1553
  // and B = 12; decoding gives 1553 / 613 = 2 and 12 - 2 = 10.
  if (__builtin_mul_overflow(publisher, kDivisor, &a) || __builtin_add_overflow(a, remainder, &a) ||
      __builtin_add_overflow(unit, publisher, &b)) {
    throw std::invalid_argument("AdMob id numbers too large to scramble: " + std::string(plain));
  }
  return join_admob(parts->prefix, a, separator, b);
}

std::optional<std::string> unscramble_admob_id(std::string_view scrambled, char separator) {
  auto parts = split_admob(scrambled, separator, false);
  if (!parts) return std::nullopt;
  const std::int64_t publisher = parts->first / kDivisor;  // C++ rounds toward zero
  std::int64_t unit = 0;
  if (__builtin_sub_overflow(parts->second, publisher, &unit)) return std::nullopt;
  return join_admob(parts->prefix, publisher, separator, unit);
}

}  // namespace skycar::ads
