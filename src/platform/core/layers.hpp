#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace skycar {

// Up to 32 named layers; "Default" is layer 0. Unknown names get the next free number.
class LayerTable {
 public:
  LayerTable();
  int layer(std::string_view name);
  int find(std::string_view name) const;  // -1 when unknown
  const std::string& name(int layer) const { return names_.at(static_cast<std::size_t>(layer)); }
  std::uint32_t mask(std::initializer_list<std::string_view> names);
  static std::uint32_t bit(int layer) { return layer < 0 ? 0u : 1u << layer; }

 private:
  std::array<std::string, 32> names_;
};

}  // namespace skycar
