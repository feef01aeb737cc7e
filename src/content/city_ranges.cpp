/*
 * Refuses city data whose numbers would not fit a scene. A walk through the raw JSON bounds the
 * numbers first, at whatever depth they stand; the parsed city then gives the counts that follow
 * from them. Both forms are needed, because a failure is reported on the JSON key it comes from.
 */
#include "content/city_ranges.hpp"

#include <string>

#include "content/asset_reader.hpp"
#include "content/city.hpp"

namespace skycar::content {

namespace {

// Metres from the centre on each axis, as for the levels' positions.
constexpr float kWorldLimit = 10000.f;
constexpr int kMaxBuildingsPerBlock = 100;
constexpr float kMaxPropsPerRoad = 10000.f;
constexpr std::size_t kMaxRoadLines = 100;

// Every number under `r` except the random seed.
void check_numbers(const AssetReader& r) {
  const nlohmann::json& j = r.json();
  if (j.is_object()) {
    for (const auto& [key, value] : r.entries())
      if (key != "seed") check_numbers(value);
  } else if (j.is_array()) {
    for (const AssetReader& item : r.items()) check_numbers(item);
  } else if (j.is_number()) {
    r.number_in(-kWorldLimit, kWorldLimit);
  }
}

}  // namespace

void check_city_ranges(const AssetReader& file, const CityData& city) {
  check_numbers(file);
  if (city.ground_size <= 0.f) file["ground"]["size"].fail("expected a size above 0");
  if (city.road_lines.size() > kMaxRoadLines)
    file["roads"]["lines"].fail("expected at most " + std::to_string(kMaxRoadLines) + " roads");
  if (city.buildings[1] > kMaxBuildingsPerBlock)
    file["blocks"]["buildings"].fail("expected at most " + std::to_string(kMaxBuildingsPerBlock) +
                                     " buildings a block");
  // The quotient is the props along one road: 2000 m of ground at 0.1 m spacing gives 20000 and
  // fails. The ground is above 0 by now, so a spacing of 0 gives infinity and fails too.
  if (city.ground_size / city.prop_spacing > kMaxPropsPerRoad)
    file["props"]["spacing"].fail("expected a spacing of at least a ten-thousandth of the ground");
}

}  // namespace skycar::content
