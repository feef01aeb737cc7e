/*
 * Turns property list text into a map in three stages: cut the text at the opening tags, sort the
 * pieces into keys and values by the closing tag they contain, then pair the two lists by
 * position. Pairing relies on order alone, not on nesting. The pieces are views into the caller's
 * text and become strings of their own only when trimmed.
 */
#include "promo/plist_splitter.hpp"

#include <array>
#include <vector>

namespace skycar::promo {

namespace {

constexpr std::array<std::string_view, 3> kOpeningTags = {"<key>", "<string>", "<integer>"};

// Pieces between the opening tags, empty ones included.
std::vector<std::string_view> split_at_opening_tags(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0, at = 0;
  while (at < text.size()) {
    std::size_t length = 0;
    for (std::string_view tag : kOpeningTags) {
      // Near the end of the text substr returns fewer characters, so a cut-off tag simply does not
      // match.
      if (text.substr(at, tag.size()) == tag) length = tag.size();
    }
    if (length == 0) {
      ++at;
      continue;
    }
    pieces.push_back(text.substr(start, at - start));
    at += length;
    start = at;
  }
  // The rest after the last tag is a piece too: "a<key>b" gives "a" and "b", and text without tags
  // gives itself.
  pieces.push_back(text.substr(start));
  return pieces;
}

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string remove_all(std::string_view s, std::string_view what) {
  std::string out;
  for (std::size_t at = 0; at < s.size();) {
    if (s.substr(at, what.size()) == what) {
      at += what.size();
    } else {
      out += s[at++];
    }
  }
  return out;
}

bool contains(std::string_view s, std::string_view what) {
  return s.find(what) != std::string_view::npos;
}

// The value a piece holds, if it holds one.
std::optional<std::string> value_of(std::string_view piece) {
  std::string_view closing;
  if (contains(piece, "</string>")) {
    closing = "</string>";
  } else if (contains(piece, "</integer>")) {
    closing = "</integer>";
  } else {
    return std::nullopt;
  }
  // The last value's piece also carries the tags that close the list, so it is cut instead of
  // cleaned: "7</integer></dict>" becomes "7".
  if (contains(piece, "</dict>")) {
    std::size_t end = piece.find("</");
    // Nothing stands before the closing tag here, so the piece adds no value and the list may come
    // out one short.
    if (end == 0) return std::nullopt;
    return trim(piece.substr(0, end));
  }
  return trim(remove_all(piece, closing));
}

}  // namespace

std::optional<std::map<std::string, std::string>> split_plist(std::string_view text) {
  std::vector<std::string> keys, values;
  for (std::string_view piece : split_at_opening_tags(text)) {
    if (contains(piece, "</key>")) keys.push_back(trim(remove_all(piece, "</key>")));
    if (auto value = value_of(piece)) values.push_back(std::move(*value));
  }
  if (values.size() < keys.size()) return std::nullopt;
  std::map<std::string, std::string> entries;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    // emplace leaves an existing entry alone and reports false, which is how a repeated key is
    // noticed.
    if (!entries.emplace(keys[n], values[n]).second) return std::nullopt;
  }
  return entries;
}

}  // namespace skycar::promo
