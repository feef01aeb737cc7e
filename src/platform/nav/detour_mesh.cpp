/*
 * Finds nearest polygons through Detour and groups the mesh into islands of linked polygons.
 * finish runs after the tiles are added: it makes the query that both searches need, then labels
 * the polygons by flood fill. nearest_on_island compares those labels with the wanted one, so they
 * must match the tiles the mesh holds.
 */
#include "platform/nav/detour_mesh.hpp"

namespace skycar::nav {

DetourMesh::DetourMesh() {
  filter.setIncludeFlags(kWalkableFlag);
  filter.setExcludeFlags(0);
}

DetourMesh::~DetourMesh() {
  // The query works on the mesh, so it is freed first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

dtPolyRef DetourMesh::nearest(Vec3 p, Vec3 half_extents, Vec3* point, bool* over_poly) const {
  dtPolyRef ref = 0;
  Vec3 found = p;
  bool over = false;
  if (dtStatusFailed(
          query->findNearestPoly(ptr(p), ptr(half_extents), &filter, &ref, ptr(found), &over)))
    return 0;
  // A search can succeed and still find no polygon; ref is then 0 and the caller's outputs stay
  // untouched.
  if (ref && point) *point = found;
  if (ref && over_poly) *over_poly = over;
  return ref;
}

namespace {

// The polygon of one island nearest to a point, among those a box query touches.
class IslandNearest : public dtPolyQuery {
 public:
  IslandNearest(const DetourMesh& mesh, Vec3 p, int island) : mesh_(mesh), p_(p), island_(island) {}

  // Detour may hand over the polygons in several batches, so the best one so far is kept in
  // members between calls.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      if (mesh_.island(refs[i]) != island_) continue;
      Vec3 closest;
      if (dtStatusFailed(mesh_.query->closestPointOnPoly(refs[i], ptr(p_), ptr(closest), nullptr)))
        continue;
      const Vec3 to = closest - p_;
      const float d = glm::dot(to, to);
      // Squared distances sort the same way as real ones, without a root. While best_ is 0 the
      // first candidate is taken whatever its distance; on a tie the earlier one stays.
      if (best_ && d >= best_distance_) continue;
      best_ = refs[i];
      best_distance_ = d;
      point_ = closest;
    }
  }

  dtPolyRef best() const { return best_; }
  Vec3 point() const { return point_; }

 private:
  const DetourMesh& mesh_;
  Vec3 p_;
  int island_;
  dtPolyRef best_ = 0;
  float best_distance_ = 0.f;
  Vec3 point_{0.f};
};

}  // namespace

dtPolyRef DetourMesh::nearest_on_island(Vec3 p, Vec3 half_extents, int island, Vec3* point) const {
  IslandNearest nearest(*this, p, island);
  if (dtStatusFailed(query->queryPolygons(ptr(p), ptr(half_extents), &filter, &nearest))) return 0;
  if (nearest.best() && point) *point = nearest.point();
  return nearest.best();
}

bool DetourMesh::finish() {
  query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) return false;
  label_islands();
  return true;
}

int DetourMesh::island(dtPolyRef ref) const {
  if (!ref || !mesh) return -1;
  unsigned salt = 0, tile = 0, poly = 0;
  mesh->decodePolyId(ref, salt, tile, poly);
  if (tile >= islands_.size() || poly >= islands_[tile].size()) return -1;
  return islands_[tile][poly];
}

void DetourMesh::label_islands() {
  // The slots are all set to -1 before the first flood starts, since a flood crosses into other
  // tiles and reads their slots.
  islands_.assign(static_cast<std::size_t>(mesh->getMaxTiles()), {});
  const dtNavMesh& m = *mesh;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    if (tile && tile->header)
      islands_[static_cast<std::size_t>(t)].assign(
          static_cast<std::size_t>(tile->header->polyCount), -1);
  }
  // With polygons 0, 1 and 2 linked and 3 alone, 0 starts label 0, its flood marks 1 and 2, and 3
  // starts label 1. An empty tile slot has no labels, so no reference is built from it.
  int next = 0;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    const auto& labels = islands_[static_cast<std::size_t>(t)];
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i] < 0) flood_island(m.getPolyRefBase(tile) | static_cast<dtPolyRef>(i), next++);
  }
}

void DetourMesh::flood_island(dtPolyRef start, int label) {
  std::vector<dtPolyRef> open{start};
  auto mark = [&](dtPolyRef ref) {
    unsigned salt = 0, tile = 0, poly = 0;
    mesh->decodePolyId(ref, salt, tile, poly);
    int& slot = islands_[tile][poly];
    // A polygon counts as visited once marked, so it is queued at most once and loops of links
    // come to an end.
    if (slot >= 0) return false;
    slot = label;
    return true;
  };
  mark(start);
  while (!open.empty()) {
    const dtPolyRef ref = open.back();
    open.pop_back();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    for (unsigned l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
      if (tile->links[l].ref && mark(tile->links[l].ref)) open.push_back(tile->links[l].ref);
  }
}

}  // namespace skycar::nav
