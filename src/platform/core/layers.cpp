/*
 * Maps layer names to slots 0 to 31 and builds bit masks from them; an empty string marks a free
 * slot, and a new name takes the lowest one.
 */
#include "platform/core/layers.hpp"

#include <stdexcept>

namespace skycar {

LayerTable::LayerTable() {
  names_[0] = "Default";
}

int LayerTable::find(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (!names_[i].empty() && names_[i] == name) return static_cast<int>(i);
  return -1;
}

int LayerTable::layer(std::string_view name) {
  if (int found = find(name); found >= 0) return found;
  for (std::size_t i = 1; i < names_.size(); ++i) {
    if (names_[i].empty()) {
      names_[i] = std::string(name);
      return static_cast<int>(i);
    }
  }
  throw std::length_error("more than 32 layers");
}

std::uint32_t LayerTable::mask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  // A name not seen before takes a slot here too. Names in slots 0 and 3 give 1 | 8 = 9.
  for (auto n : names) m |= bit(layer(n));
  return m;
}

}  // namespace skycar
