/*
 * Turns triangle geometry into a tiled Detour navigation mesh. build_detour_mesh fits a tile grid,
 * marks walkable triangles and sorts them into per-tile bins; each tile then goes through Recast's
 * chain of heightfield, regions, contours and polygons to a Detour data buffer. Worker threads
 * share only read-only input and write to separate slots, and the mesh itself is touched by the
 * calling thread alone. The grid must be fitted before the Recast configuration is made, since
 * fitting may enlarge the tile size that the configuration uses.
 */
#include "platform/nav/nav_mesh_builder.hpp"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace skycar::nav {
namespace {

// Detour splits a 32-bit polygon ref into salt, tile and polygon bits; at least 10 must stay
// for the salt, so a mesh of this many tiles still has 1024 polygons per tile.
constexpr int kMaxTiles = 4096;
// The widest tile, in cells: about 80 km of ground at the default cell size in all.
constexpr int kMaxTileSize = 4096;
// Detour stores polygons in arrays of this fixed size and refuses tile data with more vertices per
// polygon.
constexpr int kVertsPerPoly = DT_VERTS_PER_POLYGON;
constexpr int kMaxBuildThreads = 8;
constexpr int kTilesPerThread = 16;  // small meshes are built on the calling thread alone

template <class T, void (*Free)(T*)>
struct RcFree {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RcFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RcFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Tile (tx, tz) starts at bmin plus tx and tz tile widths; bmin is the corner of tile (0, 0),
// without any border.
struct TileGrid {
  Vec3 bmin{0.f}, bmax{0.f};
  int tiles_x = 0, tiles_z = 0;
  float tile_width = 0.f;  // world units
};

// Shared part of every tile's configuration; bounds and sizes are filled per tile.
rcConfig base_config(const NavMeshSettings& s, int tile_size) {
  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  // Height and radius round up and climb rounds down, so rounding never claims more clearance or
  // climbing ability than asked for. The small slack absorbs float error: a radius of 2.00001
  // cells stays 2 instead of 3, and a climb of 1.99995 cells counts as 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch + 1e-4f));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(s.max_edge_length / cfg.cs);
  cfg.maxSimplificationError = s.max_edge_error;
  // Recast wants areas in cells, while the settings give side lengths: a size of 2 with 0.25 cells
  // is 8 cells a side, so 64.
  cfg.minRegionArea = static_cast<int>(rcSqr(s.min_region_size / cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(rcSqr(s.merge_region_size / cfg.cs));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = tile_size;
  cfg.borderSize = cfg.walkableRadius + 3;  // neighbouring tiles need to see across the seam
  // The grid includes the border on both sides: 64 cells with a radius of 2 give a border of 5 and
  // a width of 74.
  cfg.width = cfg.height = tile_size + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.f : cfg.cs * s.detail_sample_distance;
  cfg.detailSampleMaxError = cfg.ch * s.detail_max_error;
  return cfg;
}

// Tiles along a side, counted in double so that no extent overflows an int.
double tiles_along(float extent, float tile_width) {
  // At least one tile, even for geometry with no extent along this side.
  return std::max(1.0, std::ceil(static_cast<double>(extent) / tile_width));
}

// No grid for geometry too wide for kMaxTiles tiles of kMaxTileSize cells (or not finite).
std::optional<TileGrid> make_grid(const NavGeometry& g, const NavMeshSettings& s, int& tile_size) {
  // tile_size is both input and result: it doubles until the tile count fits. With 0.25 cells and
  // 2000 by 2000 units, 64 cells need 125 x 125 = 15625 tiles, too many; 128 cells need 63 x 63 =
  // 3969, which fits.
  TileGrid grid;
  grid.bmin = g.bounds_min();
  grid.bmax = g.bounds_max();
  grid.bmax.y += s.agent_height;
  const float width = grid.bmax.x - grid.bmin.x, depth = grid.bmax.z - grid.bmin.z;
  if (!std::isfinite(width) || !std::isfinite(depth)) return std::nullopt;
  for (; tile_size <= kMaxTileSize; tile_size *= 2) {
    grid.tile_width = static_cast<float>(tile_size) * s.cell_size;
    const double tiles_x = tiles_along(width, grid.tile_width);
    const double tiles_z = tiles_along(depth, grid.tile_width);
    if (tiles_x * tiles_z > kMaxTiles) continue;
    // Each count is at least 1 and their product is within kMaxTiles, so neither cast can
    // overflow.
    grid.tiles_x = static_cast<int>(tiles_x);
    grid.tiles_z = static_cast<int>(tiles_z);
    return grid;
  }
  return std::nullopt;
}

// For each tile, the triangles whose horizontal bounds reach into it or its border.
std::vector<std::vector<int>> bin_triangles(const NavGeometry& g, const TileGrid& grid,
                                            float border) {
  // Row by row, x fastest; build_tiles turns an index back into tile coordinates by the same
  // layout.
  std::vector<std::vector<int>> bins(static_cast<std::size_t>(grid.tiles_x * grid.tiles_z));
  const auto& v = g.vertices();
  const auto& idx = g.indices();
  // Clamping handles the rim: with 4 tiles of width 16, a coordinate of 64 from the origin falls
  // in tile 4 and is put in tile 3, and one just below the origin goes to tile 0.
  auto tile_of = [&](float coord, float origin, int count) {
    int t = static_cast<int>(std::floor((coord - origin) / grid.tile_width));
    return std::clamp(t, 0, count - 1);
  };
  for (std::size_t t = 0; t < g.triangle_count(); ++t) {
    float minx = v[idx[t * 3] * 3], maxx = minx;
    float minz = v[idx[t * 3] * 3 + 2], maxz = minz;
    for (int k = 1; k < 3; ++k) {
      minx = std::min(minx, v[idx[t * 3 + k] * 3]);
      maxx = std::max(maxx, v[idx[t * 3 + k] * 3]);
      minz = std::min(minz, v[idx[t * 3 + k] * 3 + 2]);
      maxz = std::max(maxz, v[idx[t * 3 + k] * 3 + 2]);
    }
    // Widening by the border puts a triangle in each tile that must see it. With tiles 16 wide and
    // a border of 1.25, one spanning 15 to 15.5 becomes 13.75 to 16.75 and lands in tiles 0 and 1.
    int x0 = tile_of(minx - border, grid.bmin.x, grid.tiles_x);
    int x1 = tile_of(maxx + border, grid.bmin.x, grid.tiles_x);
    int z0 = tile_of(minz - border, grid.bmin.z, grid.tiles_z);
    int z1 = tile_of(maxz + border, grid.bmin.z, grid.tiles_z);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        bins[static_cast<std::size_t>(z * grid.tiles_x + x)].push_back(static_cast<int>(t));
  }
  return bins;
}

// A plain handle that frees nothing itself. Null data means the tile has no surface or failed to
// build; otherwise the buffer must be handed to the mesh or released with dtFree.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// Copies the indices and areas of this tile's triangles into contiguous arrays, as Recast expects.
// The vertex array is passed whole, so indices need no renumbering.
bool rasterize(rcContext& ctx, const NavGeometry& g, const std::vector<unsigned char>& areas,
               const std::vector<int>& tris, const rcConfig& cfg, rcHeightfield& hf) {
  std::vector<int> local;
  std::vector<unsigned char> local_areas;
  local.reserve(tris.size() * 3);
  local_areas.reserve(tris.size());
  for (int t : tris) {
    local.insert(local.end(), g.indices().begin() + t * 3, g.indices().begin() + t * 3 + 3);
    local_areas.push_back(areas[static_cast<std::size_t>(t)]);
  }
  const auto nverts = static_cast<int>(g.vertices().size() / 3);
  return rcRasterizeTriangles(&ctx, g.vertices().data(), nverts, local.data(), local_areas.data(),
                              static_cast<int>(tris.size()), hf, cfg.walkableClimb);
}

// Walkable surface of one tile as regions of a compact heightfield.
CompactPtr build_regions(rcContext& ctx, rcHeightfield& hf, const rcConfig& cfg) {
  // These filters change which spans count as walkable, so they must run before the compact
  // heightfield is built, which takes over walkable spans only.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, hf);
  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf, *chf))
    return nullptr;
  if (chf->spanCount == 0) return nullptr;
  // Shrinking the surface by the agent's radius lets the path code treat the agent as a point. The
  // distance field comes after it because the region step grows regions from that field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return nullptr;
  return chf;
}

TileData make_tile_data(rcPolyMesh& pm, const rcPolyMeshDetail& dm, const rcConfig& cfg, int tx,
                        int tz) {
  // A polygon with no flags matches no include mask, so queries pass over whatever isn't plain
  // walkable area.
  for (int i = 0; i < pm.npolys; ++i)
    pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  dtNavMeshCreateParams p{};
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = dm.meshes;
  p.detailVerts = dm.verts;
  p.detailVertsCount = dm.nverts;
  p.detailTris = dm.tris;
  p.detailTriCount = dm.ntris;
  // Converted back from whole cells, so these are the rounded sizes the tile was built with: a
  // height of 1.9 with 0.2 cells is 10 cells, stored as 2.0.
  p.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  p.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
  p.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  p.tileX = tx;
  // Detour calls the second grid axis y; here it is the row along z.
  p.tileY = tz;
  p.tileLayer = 0;
  // Recast's contour step has already taken the border off these bounds, so they differ from the
  // padded ones in cfg.
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  TileData out;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return {};
  return out;
}

// cfg is taken by value because each tile fills in its own bounds while other threads read the
// shared original.
TileData build_tile(rcContext& ctx, const NavGeometry& g, const std::vector<unsigned char>& areas,
                    const std::vector<int>& tris, rcConfig cfg, const TileGrid& grid, int tx,
                    int tz) {
  if (tris.empty()) return {};
  // The padded bounds must span exactly cfg.width cells. With 0.25 cells, 64-cell tiles and a
  // border of 5, the pad is 1.25, so tile 1 runs from 14.75 to 33.25 past the origin: 18.5 units,
  // or 74 cells.
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = grid.bmin.x + static_cast<float>(tx) * grid.tile_width - pad;
  cfg.bmin[1] = grid.bmin.y;
  cfg.bmin[2] = grid.bmin.z + static_cast<float>(tz) * grid.tile_width - pad;
  cfg.bmax[0] = grid.bmin.x + static_cast<float>(tx + 1) * grid.tile_width + pad;
  cfg.bmax[1] = grid.bmax.y;
  cfg.bmax[2] = grid.bmin.z + static_cast<float>(tz + 1) * grid.tile_width + pad;

  HeightfieldPtr hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  if (!rasterize(ctx, g, areas, tris, cfg, *hf)) return {};
  CompactPtr chf = build_regions(ctx, *hf, cfg);
  // The compact heightfield holds its own copy of the spans, so the larger structure can go before
  // the remaining steps allocate.
  hf.reset();
  if (!chf) return {};
  // A span's top is rounded up to the next cell, so a floor lying on a cell boundary comes
  // out one cell high; lowering the origin puts such floors back at their true height.
  chf->bmin[1] -= cfg.ch;

  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return {};
  if (cset->nconts == 0) return {};
  PolyMeshPtr pm(rcAllocPolyMesh());
  if (!pm || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm)) return {};
  // Vertex indices are 16-bit and 0xffff marks an unused corner, so Detour can't take a tile with
  // that many vertices.
  if (pm->npolys == 0 || pm->nverts >= 0xffff) return {};
  DetailPtr dm(rcAllocPolyMeshDetail());
  if (!dm ||
      !rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm))
    return {};
  return make_tile_data(*pm, *dm, cfg, tx, tz);
}

// Tiles are independent until they are added to the mesh, so large areas are voxelised on
// several threads; the caller gets them back in tile order.
std::vector<TileData> build_tiles(const NavGeometry& g, const std::vector<unsigned char>& areas,
                                  const std::vector<std::vector<int>>& bins, const rcConfig& cfg,
                                  const TileGrid& grid) {
  const int count = grid.tiles_x * grid.tiles_z;
  // Sized before the threads start and never resized, so each worker can write its own slots
  // without a lock.
  std::vector<TileData> out(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    rcContext ctx(false);
    // The atomic counter gives each index to one worker; a worker stops at its first index past
    // the end. With 5 tiles along x, index 7 is tile (2, 1).
    for (int i = next++; i < count; i = next++)
      out[static_cast<std::size_t>(i)] =
          build_tile(ctx, g, areas, bins[static_cast<std::size_t>(i)], cfg, grid, i % grid.tiles_x,
                     i / grid.tiles_x);
  };
  // The calling thread works too, so it counts as one of the threads.
  const int helpers = build_thread_count(count) - 1;
  std::vector<std::thread> pool;
  for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
  work();
  // The workers hold references to locals of this function, so all must finish before it returns.
  for (auto& t : pool) t.join();
  return out;
}

}  // namespace

// Returns 0 when nothing is forced. The whole text must be a number: "4x" gives 0, while "20" is
// cut to 8 and "-3" raised to 0.
int forced_build_threads() {
  const char* value = std::getenv(kBuildThreadsVariable);
  if (!value) return 0;
  const std::string_view text(value);
  int threads = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return std::clamp(threads, 0, kMaxBuildThreads);
}

// A forced count skips the tiles-per-thread rule but never exceeds one thread per tile: 8 forced
// for 3 tiles gives 3. Otherwise 40 tiles allow at most 2 threads and 15 tiles just one. The lower
// clamp also covers hardware_concurrency returning 0 when unknown.
int build_thread_count(int tiles) {
  if (const int forced = forced_build_threads(); forced > 0)
    return std::max(1, std::min(forced, tiles));
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxBuildThreads);
  return std::max(1, std::min(threads, tiles / kTilesPerThread));
}

std::unique_ptr<DetourMesh> build_detour_mesh(const NavGeometry& geometry,
                                              const NavMeshSettings& settings) {
  if (geometry.empty()) return nullptr;
  rcContext ctx(false);
  int tile_size = std::max(8, settings.tile_size);
  const std::optional<TileGrid> fitted = make_grid(geometry, settings, tile_size);
  if (!fitted) return nullptr;
  const TileGrid& grid = *fitted;
  const rcConfig cfg = base_config(settings, tile_size);

  // Recast only marks the triangles that are walkable, so the rest must start as null area. They
  // are still rasterized, and so still block the space they fill.
  std::vector<unsigned char> areas(geometry.triangle_count(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(),
                          static_cast<int>(geometry.vertices().size() / 3),
                          geometry.indices().data(), static_cast<int>(geometry.triangle_count()),
                          areas.data());
  const auto bins = bin_triangles(geometry, grid, static_cast<float>(cfg.borderSize) * cfg.cs);

  auto out = std::make_unique<DetourMesh>();
  dtNavMeshParams params{};
  rcVcopy(params.orig, &grid.bmin.x);
  params.tileWidth = params.tileHeight = grid.tile_width;
  params.maxTiles = grid.tiles_x * grid.tiles_z;
  // Tile and polygon bits share 22 of the ref's 32 bits: 100 tiles round up to 128, taking 7 bits
  // and leaving 15, or 32768 polygons per tile.
  const int tile_bits =
      static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxTiles))));
  params.maxPolys = 1 << (22 - tile_bits);
  out->mesh = dtAllocNavMesh();
  // Done before any tile is built, so this early return has no tile buffers to release.
  if (!out->mesh || dtStatusFailed(out->mesh->init(&params))) return nullptr;

  std::vector<TileData> built = build_tiles(geometry, areas, bins, cfg, grid);
  int tiles = 0;
  for (TileData& tile : built) {  // in tile order, so the mesh is the same on every run
    if (!tile.data) continue;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once it is added; when adding fails,
    // ownership stays here and the buffer is freed by hand.
    if (dtStatusFailed(out->mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      continue;
    }
    ++tiles;
  }
  if (tiles == 0 || !out->finish()) return nullptr;
  return out;
}

}  // namespace skycar::nav
