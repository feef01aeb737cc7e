#pragma once

namespace skycar::content {

class AssetReader;
struct CityData;

// Every position and size of city.json lies within the world, and the counts it leads to (the
// buildings of a block, the props along a road) stay what a scene can hold. Throws AssetError
// naming the key.
void check_city_ranges(const AssetReader& file, const CityData& city);

}  // namespace skycar::content
