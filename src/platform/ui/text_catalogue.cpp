/*
 * Looks up the drawn form of an authored text. Adding sorts entries into exact texts and patterns
 * cut at their placeholders; a lookup tries the exact ones first, then the patterns in their kept
 * order, and fills the first match's shown text with the pieces found.
 */
#include "platform/ui/text_catalogue.hpp"

#include <algorithm>

namespace skycar::ui {

namespace {

std::vector<std::string> split_at_placeholders(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(TextCatalogue::kPlaceholder, from)) != text.npos;
       from = at + TextCatalogue::kPlaceholder.size())
    parts.emplace_back(text.substr(from, at - from));
  // The rest is added even when empty, so there is always one part more than placeholders: "Coins
  // : {}" gives "Coins : " and "".
  parts.emplace_back(text.substr(from));
  return parts;
}

}  // namespace

void TextCatalogue::add(std::string authored, std::string shown) {
  if (authored.find(kPlaceholder) == std::string::npos) {
    exact_.insert_or_assign(std::move(authored), std::move(shown));
    return;
  }
  Pattern p{split_at_placeholders(authored), std::move(shown), 0};
  for (const std::string& part : p.fixed) p.fixed_length += part.size();
  // Stops at the first strictly shorter pattern, so equally long ones stay in the order they were
  // added and the earlier wins.
  auto at = std::find_if(patterns_.begin(), patterns_.end(),
                         [&](const Pattern& q) { return q.fixed_length < p.fixed_length; });
  patterns_.insert(at, std::move(p));
}

std::optional<std::string> TextCatalogue::find(std::string_view authored) const {
  if (auto it = exact_.find(authored); it != exact_.end()) return it->second;
  for (const Pattern& p : patterns_)
    if (auto pieces = match(p, authored)) return fill(p, *pieces);
  return std::nullopt;
}

// The pieces the placeholders stand for, each at least one character; fixed parts are found
// leftmost first.
std::optional<std::vector<std::string_view>> TextCatalogue::match(const Pattern& p,
                                                                  std::string_view text) const {
  const std::string& head = p.fixed.front();
  const std::string& tail = p.fixed.back();
  // One character per placeholder at least: "Coins : {}" needs 8 + 2 - 1 = 9. This also keeps head
  // and tail from overlapping, so the subtraction below cannot wrap round.
  if (text.size() < p.fixed_length + p.fixed.size() - 1) return std::nullopt;
  if (!text.starts_with(head) || !text.ends_with(tail)) return std::nullopt;
  std::string_view rest = text.substr(head.size(), text.size() - head.size() - tail.size());
  std::vector<std::string_view> pieces;
  for (std::size_t i = 1; i + 1 < p.fixed.size(); ++i) {
    // Searching from 1 leaves the piece at least one character. For "{}/{}" and "3/10" the slash
    // is at 1, giving "3" and then "10".
    std::size_t at = rest.find(p.fixed[i], 1);
    if (at == rest.npos) return std::nullopt;
    pieces.push_back(rest.substr(0, at));
    rest.remove_prefix(at + p.fixed[i].size());
  }
  if (rest.empty()) return std::nullopt;
  pieces.push_back(rest);
  return pieces;
}

std::string TextCatalogue::fill(const Pattern& p,
                                const std::vector<std::string_view>& pieces) const {
  std::string out;
  std::size_t from = 0, next = 0;
  for (std::size_t at; (at = p.shown.find(kPlaceholder, from)) != std::string::npos;
       from = at + kPlaceholder.size()) {
    out.append(p.shown, from, at - from);
    // Pieces go in by order of appearance; a placeholder beyond the last piece draws nothing.
    if (next < pieces.size()) {
      std::string_view piece = pieces[next++];
      // Only exact entries are tried for a piece, never patterns, so filling does not recurse.
      auto it = exact_.find(piece);
      out += it != exact_.end() ? std::string_view(it->second) : piece;
    }
  }
  out.append(p.shown, from);
  return out;
}

}  // namespace skycar::ui
