#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skycar::sdk {

// Which placements of a network have an ad to serve. Every placement has fill until told
// otherwise. Emptying a placement also expires the ads already loaded for it: each emptying
// starts a new generation, and a loaded ad counts only in the generation it was loaded in.
class AdInventory {
 public:
  explicit AdInventory(std::vector<std::string> placements);

  bool knows(std::string_view placement) const { return slots_.find(placement) != slots_.end(); }
  bool has_fill(std::string_view placement) const;       // false for an unknown placement
  bool set_fill(std::string_view placement, bool fill);  // false for an unknown placement
  std::uint32_t generation(std::string_view placement) const;
  const std::vector<std::string>& placements() const { return names_; }

 private:
  struct Slot {
    bool fill = true;
    std::uint32_t generation = 0;
  };
  std::vector<std::string> names_;
  std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace skycar::sdk
