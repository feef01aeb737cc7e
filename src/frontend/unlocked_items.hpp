#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skycar {

// The unlocked-vehicle list as stored: 0-based vehicle indexes in decimal, joined by ",".

// The pieces between the commas, as they stand.
std::vector<std::string> split_unlocked_items(std::string_view items);
// A vehicle is unlocked when a piece equals its index's decimal text exactly.
bool is_item_unlocked(const std::vector<std::string>& pieces, int index);
// The list with one more vehicle unlocked at its end.
std::string with_unlocked_item(std::string_view items, int index);

}  // namespace skycar
