/*
 * Reads and extends a comma-joined list of unlocked indexes held as plain text.
 */
#include "frontend/unlocked_items.hpp"

#include <algorithm>

namespace skycar {

std::vector<std::string> split_unlocked_items(std::string_view items) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = items.find(',', start);
    // Without a further comma the count is huge and substr stops at the end. "0,3" gives "0" and
    // "3"; an empty list gives one empty piece.
    pieces.emplace_back(items.substr(start, comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

bool is_item_unlocked(const std::vector<std::string>& pieces, int index) {
  std::string wanted = std::to_string(index);
  return std::find(pieces.begin(), pieces.end(), wanted) != pieces.end();
}

std::string with_unlocked_item(std::string_view items, int index) {
  return std::string(items) + "," + std::to_string(index);
}

}  // namespace skycar
