/*
 * Stores built navigation meshes in files named after a 64-bit hash of geometry and settings, and
 * reads them back. A file is a fixed header followed by the tiles, each a 4-byte size and Detour's
 * raw tile bytes. Loading checks file size, header and payload hash before it looks at a tile,
 * then checks each tile before adding it to a new mesh. Storing gathers the whole file in memory,
 * fills in the header last, writes a temporary file and renames it. Failures leave a reason in the
 * optional `why`.
 */
#include "platform/nav/nav_mesh_cache.hpp"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>
#include <vector>

#include "platform/nav/detour_mesh.hpp"
#include "platform/nav/nav_mesh_builder.hpp"

namespace skycar {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'N', 'A', 'V', 'M', '1'};
constexpr std::uint32_t kFormatVersion = 1;
// Also bounds the buffer read_file allocates for one file.
constexpr std::uint64_t kMaxFileBytes = 256ull << 20;  // far beyond any city

// Fixed-size fields only, so the layout is the same on every build of one platform; the byte
// order mark refuses a file from a machine of the other order.
struct FileHeader {
  // Has no default value, so store must copy kMagic in.
  char magic[8];
  std::uint32_t format = 0;
  std::uint32_t byte_order = 0x01020304;
  std::uint64_t key = 0;
  float origin[3] = {0.f, 0.f, 0.f};
  float tile_width = 0.f;
  float tile_height = 0.f;
  std::int32_t max_tiles = 0;
  std::int32_t max_polys = 0;
  std::int32_t tile_count = 0;
  std::uint64_t payload_bytes = 0;
  std::uint64_t payload_hash = 0;
};
// The fields add up to exactly 72 bytes, so this also proves that there is no padding between
// them.
static_assert(sizeof(FileHeader) == 72);

// A fast 64-bit hash, eight bytes at a time: it finds damage, it is no defence against forgery.
struct Hasher {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;

  void mix(std::uint64_t word) {
    h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  // Each call ends by mixing in the 0 to 7 leftover bytes together with the length, so three zero
  // bytes and four hash differently. 12 bytes make one full word and a 4-byte tail. Splitting the
  // same data over two calls therefore gives another hash.
  void add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t w;
      // Copied because `p + i` need not be aligned for a 64-bit read.
      std::memcpy(&w, p + i, 8);
      mix(w);
    }
    std::uint64_t tail = 0;
    if (size > i) std::memcpy(&tail, p + i, size - i);
    mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
  }
  template <class T>
  void add_value(const T& v) {
    add(&v, sizeof v);
  }
};

fs::path env_path(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give an empty path.
  return value && *value ? fs::path(value) : fs::path();
}

// The size Detour lays a tile out in, from the counts in its header.
std::size_t expected_tile_bytes(const dtMeshHeader& h) {
  auto part = [](std::size_t item, int count) {
    return static_cast<std::size_t>(dtAlign4(static_cast<int>(item) * count));
  };
  return part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h.vertCount) +
         part(sizeof(dtPoly), h.polyCount) + part(sizeof(dtLink), h.maxLinkCount) +
         part(sizeof(dtPolyDetail), h.detailMeshCount) +
         part(sizeof(float) * 3, h.detailVertCount) + part(4, h.detailTriCount) +
         part(sizeof(dtBVNode), h.bvNodeCount) +
         part(sizeof(dtOffMeshConnection), h.offMeshConCount);
}

bool tile_header_sound(const unsigned char* data, std::size_t size) {
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Copied out because the tile can start at an unaligned offset in the file buffer.
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  constexpr int kMaxCount = 1 << 20;  // keeps the size sum below from overflowing
  for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                    h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > kMaxCount) return false;
  // addTile derives its array pointers from these counts, so an exact size match keeps them inside
  // the tile's bytes.
  return h.polyCount > 0 && h.maxLinkCount > 0 && expected_tile_bytes(h) == size;
}

// Returns false so that bool functions can return the call directly; others put their own empty
// value after a comma.
bool fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

std::vector<unsigned char> read_file(const fs::path& path, std::string* why) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return fail(why, "no cached mesh"), std::vector<unsigned char>{};
  // The lower limit means that a non-empty result holds at least a full header, which load relies
  // on when it copies one out.
  if (size < sizeof(FileHeader) || size > kMaxFileBytes)
    return fail(why, "cached mesh has a wrong size"), std::vector<unsigned char>{};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return fail(why, "cached mesh cannot be read"), std::vector<unsigned char>{};
  return bytes;
}

bool header_sound(const FileHeader& h, std::uint64_t key, std::size_t file_bytes,
                  std::string* why) {
  const FileHeader fresh{};
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormatVersion ||
      h.byte_order != fresh.byte_order)
    return fail(why, "cached mesh is not a mesh file of this build");
  // The name already contains the key, but a file can be renamed or copied, so the stored key is
  // compared too.
  if (h.key != key) return fail(why, "cached mesh was cut from other geometry");
  // Cannot wrap below zero, because read_file refuses files shorter than the header.
  if (h.payload_bytes != file_bytes - sizeof(FileHeader))
    return fail(why, "cached mesh has a wrong size");
  // Writing !(x > 0) instead of x <= 0 also refuses NaN.
  if (h.tile_count <= 0 || h.tile_count > h.max_tiles || h.max_tiles <= 0 || h.max_polys <= 0 ||
      !(h.tile_width > 0.f) || !(h.tile_height > 0.f))
    return fail(why, "cached mesh has an unusable header");
  return true;
}

// Adds every tile of the payload to the mesh; false at the first one that is not sound.
bool add_tiles(dtNavMesh& mesh, std::span<const unsigned char> payload, int tiles,
               std::string* why) {
  std::size_t at = 0;
  for (int i = 0; i < tiles; ++i) {
    std::uint32_t size = 0;
    // `at` never passes the end of the payload, so the subtraction cannot wrap.
    if (payload.size() - at < sizeof size) return fail(why, "cached mesh is cut short");
    std::memcpy(&size, payload.data() + at, sizeof size);
    at += sizeof size;
    if (payload.size() - at < size || !tile_header_sound(payload.data() + at, size))
      return fail(why, "cached mesh has a damaged tile");
    // The mesh later releases the tile with dtFree, so the copy must come from dtAlloc and not
    // point into the file buffer.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return fail(why, "out of memory");
    std::memcpy(data, payload.data() + at, size);
    at += size;
    // Fails, for example, when two tiles claim the same grid place. The copy is then still ours to
    // free.
    if (dtStatusFailed(mesh.addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return fail(why, "cached mesh has a tile out of place");
    }
  }
  if (at != payload.size()) return fail(why, "cached mesh has trailing bytes");
  return true;
}

}  // namespace

// An empty result means there is no cache folder, and load and store both refuse to work with one.
fs::path NavMeshCache::default_folder() {
  // The XDG rules say a relative XDG_CACHE_HOME is to be ignored.
  const fs::path xdg = env_path("XDG_CACHE_HOME");
  // An empty path is not absolute either, so an unset variable also falls through to HOME.
  if (xdg.is_absolute()) return xdg / "skycar" / "navmesh";
  const fs::path home = env_path("HOME");
  if (home.is_absolute()) return home / ".cache" / "skycar" / "navmesh";
  return {};
}

// Whatever shapes the mesh has to be hashed here; a setting left out would let a mesh cut with its
// old value load. Values are hashed as raw bytes in order, so the same triangles added in another
// order get another key, which costs a rebuild but does not give a wrong mesh.
std::uint64_t NavMeshCache::key(const NavGeometry& geometry, const NavMeshSettings& s) {
  Hasher h;
  h.add_value(kFormatVersion);
  h.add_value(nav::kBuilderVersion);
  h.add_value(DT_NAVMESH_VERSION);
  for (float f : {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.max_climb,
                  s.max_slope, s.min_region_size, s.merge_region_size, s.max_edge_length,
                  s.max_edge_error, s.detail_sample_distance, s.detail_max_error})
    h.add_value(f);
  h.add_value(s.tile_size);
  h.add(geometry.vertices().data(), geometry.vertices().size() * sizeof(float));
  h.add(geometry.indices().data(), geometry.indices().size() * sizeof(int));
  return h.h;
}

fs::path NavMeshCache::file_for(std::uint64_t key) const {
  char name[32];
  // Zero-padded to 16 hex digits, so key 0x1f gives 000000000000001f.navmesh; these 24 characters
  // fit the buffer.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return folder_ / name;
}

std::unique_ptr<nav::DetourMesh> NavMeshCache::load(std::uint64_t key, std::string* why) const {
  if (folder_.empty()) return fail(why, "no cache folder"), nullptr;
  const std::vector<unsigned char> bytes = read_file(file_for(key), why);
  // read_file has already set the reason.
  if (bytes.empty()) return nullptr;
  FileHeader header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (!header_sound(header, key, bytes.size(), why)) return nullptr;
  const std::span<const unsigned char> payload(bytes.data() + sizeof header,
                                               bytes.size() - sizeof header);
  Hasher hash;
  // Checked before the tile sizes inside the payload are used.
  hash.add(payload.data(), payload.size());
  if (hash.h != header.payload_hash) return fail(why, "cached mesh is damaged"), nullptr;

  auto out = std::make_unique<nav::DetourMesh>();
  dtNavMeshParams params{};
  std::memcpy(params.orig, header.origin, sizeof params.orig);
  params.tileWidth = header.tile_width;
  params.tileHeight = header.tile_height;
  params.maxTiles = header.max_tiles;
  params.maxPolys = header.max_polys;
  out->mesh = dtAllocNavMesh();
  if (!out->mesh || dtStatusFailed(out->mesh->init(&params)))
    return fail(why, "cached mesh has an unusable header"), nullptr;
  if (!add_tiles(*out->mesh, payload, header.tile_count, why)) return nullptr;
  // Called after the last tile is in, as in build_detour_mesh.
  if (!out->finish()) return fail(why, "out of memory"), nullptr;
  return out;
}

bool NavMeshCache::store(std::uint64_t key, const nav::DetourMesh& mesh, std::string* why) const {
  if (folder_.empty()) return fail(why, "no cache folder");
  // Used unchecked, so the caller must pass a mesh that has been built.
  const dtNavMesh& m = *mesh.mesh;
  FileHeader header;
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kFormatVersion;
  header.key = key;
  const dtNavMeshParams* params = m.getParams();
  std::memcpy(header.origin, params->orig, sizeof header.origin);
  header.tile_width = params->tileWidth;
  header.tile_height = params->tileHeight;
  header.max_tiles = params->maxTiles;
  header.max_polys = params->maxPolys;

  // Leaves room for the header, which is copied in last because the tile count, payload size and
  // hash are not known until the tiles are in.
  std::vector<unsigned char> bytes(sizeof header);
  for (int i = 0; i < m.getMaxTiles(); ++i) {  // in tile order, as they were built
    const dtMeshTile* tile = m.getTile(i);
    if (!tile || !tile->header || tile->dataSize <= 0) continue;
    const auto size = static_cast<std::uint32_t>(tile->dataSize);
    // Written in the machine's own byte order, which the header's byte order mark covers.
    const auto* size_bytes = reinterpret_cast<const unsigned char*>(&size);
    bytes.insert(bytes.end(), size_bytes, size_bytes + sizeof size);
    bytes.insert(bytes.end(), tile->data, tile->data + size);
    ++header.tile_count;
  }
  header.payload_bytes = bytes.size() - sizeof header;
  Hasher hash;
  hash.add(bytes.data() + sizeof header, header.payload_bytes);
  header.payload_hash = hash.h;
  std::memcpy(bytes.data(), &header, sizeof header);

  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return fail(why, "cannot make " + folder_.string() + ": " + ec.message());
  // Written aside and renamed into place, so a reader never sees half a file.
  const fs::path target = file_for(key);
  fs::path partial = target;
  // The process id keeps two processes storing the same key out of each other's partial file. It
  // sits beside the target, so the rename stays within one folder.
  partial += ".part" + std::to_string(::getpid());
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors before the rename. A file that could not be opened fails
    // here too.
    if (!out.flush()) {
      out.close();
      fs::remove(partial, ec);
      return fail(why, "cannot write " + partial.string());
    }
  }
  fs::rename(partial, target, ec);
  if (ec) {
    // Leaves no partial file behind when the rename fails.
    fs::remove(partial, ec);
    return fail(why, "cannot write " + target.string());
  }
  return true;
}

}  // namespace skycar
