/*
 * Keeps a fill flag and an expiry counter per placement; the set of placements is fixed at
 * construction.
 */
#include "platform/sdk/common/ad_inventory.hpp"

namespace skycar::sdk {

AdInventory::AdInventory(std::vector<std::string> placements) : names_(std::move(placements)) {
  for (const auto& name : names_) slots_[name] = {};
}

bool AdInventory::has_fill(std::string_view placement) const {
  auto it = slots_.find(placement);
  return it != slots_.end() && it->second.fill;
}

bool AdInventory::set_fill(std::string_view placement, bool fill) {
  auto it = slots_.find(placement);
  if (it == slots_.end()) return false;
  // Counts only the change from filled to empty: emptying twice in a row adds 1, refilling adds
  // nothing.
  if (it->second.fill && !fill) ++it->second.generation;
  it->second.fill = fill;
  return true;
}

std::uint32_t AdInventory::generation(std::string_view placement) const {
  auto it = slots_.find(placement);
  return it == slots_.end() ? 0 : it->second.generation;
}

}  // namespace skycar::sdk
