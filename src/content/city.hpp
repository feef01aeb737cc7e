#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/template.hpp"

namespace skycar::content {

class AssetReader;

// The city as its data file (city.json) describes it.
struct CityData {
  struct Landmark {
    std::string name;
    Vec3 position{0.f}, size{0.f}, parking{0.f};
    Vec4 colour{1.f};
    bool has_roof_pad = false;
    Vec3 roof_pad_size{0.f};
    Vec4 roof_pad_colour{1.f};
  };
  struct PropKind {
    std::string name;
    Vec3 size{0.f};
    bool cylinder = false;
    Vec4 colour{1.f};
    float mass = 1.f;  // kilograms, once the car knocks it loose
  };
  float ground_size = 0.f;
  float outskirts_size = 0.f;  // fields drawn round the city as far as the eye reaches
  Vec4 ground_colour{1.f};
  float road_width = 0.f;
  std::vector<float> road_lines;
  Vec4 road_colour{1.f}, stripe_colour{1.f};
  std::vector<Landmark> landmarks;
  float block_margin = 0.f;
  std::array<int, 2> buildings{1, 1};  // buildings a block, low and high
  std::array<float, 2> heights{0.f, 0.f};
  std::vector<Vec4> building_colours;
  std::uint32_t seed = 0;
  float prop_spacing = 1.f, prop_side_offset = 0.f;
  std::vector<PropKind> prop_kinds;
  // The playable area: walls `boundary_margin` beyond the city's edges, a ceiling, and how
  // near them the player is warned. The ground reaches on past the walls to a low fence
  // `fence_offset` beyond them, so a vehicle held at a wall still stands on it.
  float boundary_margin = 0.f, ceiling = 0.f, warning_distance = 0.f;
  float ceiling_warning_distance = 0.f;  // left out: `warning_distance`
  float fence_offset = 0.f, fence_height = 0.f;
  Vec4 fence_colour{1.f};
  // From the centre to each wall, and to the fence.
  float wall_distance() const { return ground_size * 0.5f + boundary_margin; }
  float fence_distance() const { return wall_distance() + fence_offset; }
};

// Throws AssetError naming the file and key of a missing or mistyped value.
CityData read_city(const AssetReader& city);

// The layer of the roadside props: vehicles do not stand on them (a crate under a wheel would
// throw the car), and the cameras do not pull in before them.
inline constexpr std::string_view kPropLayer = "Prop";

// The city template (streets, blocks of buildings, the landmarks the objectives name and the
// roadside props).
Template city_template(const CityData& city);

// Where a landmark's parking spot is, for the levels that end there.
Vec3 landmark_parking(const CityData& city, std::string_view landmark);

}  // namespace skycar::content
