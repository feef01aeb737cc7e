#pragma once

namespace skycar {

// How a navigation mesh is voxelised and which agent it is cut for. Distances in metres,
// angles in degrees. Every agent on the mesh shares the radius and height it was built with.
struct NavMeshSettings {
  float cell_size = 0.3f;         // horizontal voxel size
  float cell_height = 0.1f;       // vertical voxel size: heights on the mesh are this close
  float agent_radius = 0.5f;      // the walkable area keeps this far from walls
  float agent_height = 2.f;       // clearance needed under ceilings
  float max_climb = 0.5f;         // steps up to this height are walkable
  float max_slope = 45.f;         // steeper surfaces are not walkable
  int tile_size = 64;             // cells along each side of a tile; grown for very large areas
  float min_region_size = 2.f;    // islands smaller than this side are dropped
  float merge_region_size = 6.f;  // regions smaller than this side merge into neighbours
  float max_edge_length = 12.f;   // long boundary edges are split
  float max_edge_error = 1.3f;    // boundary simplification, in cells
  float detail_sample_distance = 6.f;  // in cells
  float detail_max_error = 1.f;        // in cells of height
};

}  // namespace skycar
