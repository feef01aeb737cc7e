/*
 * Checks navigation meshes kept on disk, first through the cache alone and then through the
 * navigation system that uses it. The cache tests store a built mesh under a key made from its
 * geometry and settings, may alter the file's bytes, and look at what loading gives back. The
 * system tests point a live world at a scratch folder and tell from the log where a mesh came
 * from. There a clear must come before a build meant to reach the disk, since unchanged geometry
 * keeps the mesh in memory.
 */
#include "platform/nav/nav_mesh_cache.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "nav_fixture.hpp"
#include "nav_scene.hpp"
#include "platform/nav/detour_mesh.hpp"
#include "support/scratch_dir.hpp"

namespace skycar::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

// A file that cannot be opened reads as no bytes and raises no error, so callers that index into
// the result need the file to exist.
Bytes read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class NavMeshCacheTest : public ::testing::Test {
 protected:
  NavMeshCacheTest()
      : cache(scratch.path() / "navmesh"),
        key(NavMeshCache::key(walled_ground(), NavMeshSettings{})) {
    EXPECT_TRUE(built.build(walled_ground()));
  }

  // Stores the built mesh, then damages the file.
  void store_damaged(const std::function<void(Bytes&)>& damage) {
    std::string why;
    // Storing again on every call gives each damage an intact file to start from; otherwise a cut
    // of 100 bytes could follow a file already emptied. A failed store returns from this helper
    // only, and the calling test goes on.
    ASSERT_TRUE(cache.store(key, *built.detour(), &why)) << why;
    Bytes bytes = read_bytes(cache.file_for(key));
    damage(bytes);
    write_bytes(cache.file_for(key), bytes);
  }

  // Declared before the cache, whose constructor argument is taken from this folder's path;
  // members are built in this order.
  skycar::testing::ScratchDir scratch;
  NavMeshCache cache;
  std::uint64_t key;
  NavMesh built;
};

TEST_F(NavMeshCacheTest, StoredMeshComesBackWithTheSamePaths) {
  std::string why;
  ASSERT_TRUE(cache.store(key, *built.detour(), &why)) << why;
  NavMesh loaded;
  ASSERT_TRUE(loaded.adopt(cache.load(key, &why), NavMeshSettings{})) << why;
  EXPECT_EQ(loaded.tile_count(), built.tile_count());
  EXPECT_EQ(loaded.polygon_count(), built.polygon_count());
  const NavPath a = built.find_path(kStart, kGoal), b = loaded.find_path(kStart, kGoal);
  ASSERT_EQ(b.status, NavPath::Status::Complete);
  // Equal sizes are required first, as the loop indexes both lists by the first one's length;
  // corners are then compared exactly, with no tolerance.
  ASSERT_EQ(a.corners.size(), b.corners.size());
  for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
  // Islands are labelled again: the pen stays unreachable on a loaded mesh.
  NavMesh penned;
  ASSERT_TRUE(penned.build(penned_ground()));
  const auto pen_key = NavMeshCache::key(penned_ground(), NavMeshSettings{});
  ASSERT_TRUE(cache.store(pen_key, *penned.detour()));
  NavMesh pen_loaded;
  ASSERT_TRUE(pen_loaded.adopt(cache.load(pen_key), NavMeshSettings{}));
  EXPECT_EQ(pen_loaded.find_path(kStart, kPen).status, NavPath::Status::Partial);
}

TEST_F(NavMeshCacheTest, KeyFollowsGeometryAndSettings) {
  NavGeometry moved = walled_ground();
  moved.add_box({15.f, 0.5f, 15.f}, {0.5f, 0.5f, 0.5f});
  NavMeshSettings wider;
  wider.agent_radius = 0.8f;
  EXPECT_EQ(key, NavMeshCache::key(walled_ground(), NavMeshSettings{}));
  EXPECT_NE(key, NavMeshCache::key(moved, NavMeshSettings{}));
  EXPECT_NE(key, NavMeshCache::key(walled_ground(), wider));
}

TEST_F(NavMeshCacheTest, DamagedOrForeignFilesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // Offsets follow the layout of the stored file, with tile data after a 72-byte header, and must
  // change with it. Flipping bits with ^= is sure to change a byte, whatever it held, while the
  // plain assignments count on the intact file holding another value there.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header only", [](Bytes& b) { b.resize(72); }},
      {"cut short", [](Bytes& b) { b.resize(b.size() - 100); }},
      {"trailing bytes", [](Bytes& b) { b.insert(b.end(), 16, '\0'); }},
      {"not a mesh file", [](Bytes& b) { b[0] = 'X'; }},
      {"other format", [](Bytes& b) { b[8] = 99; }},
      {"other geometry", [](Bytes& b) { b[16] ^= 1; }},
      {"tile count", [](Bytes& b) { b[52] = 100; }},
      {"damaged tile", [](Bytes& b) { b[b.size() / 2] ^= 0x5a; }},
      {"damaged tile size", [](Bytes& b) { b[72] ^= 0x10; }},
  };
  for (const Case& c : cases) {
    store_damaged(c.damage);
    // Fresh for each case, so a reason left by an earlier one cannot pass for this one's.
    std::string why;
    EXPECT_EQ(cache.load(key, &why), nullptr) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::string why;
  // No file was stored under the next key, so the reason must be a plain miss and not damage.
  EXPECT_EQ(cache.load(key + 1, &why), nullptr);
  EXPECT_EQ(why, "no cached mesh");
  EXPECT_EQ(NavMeshCache(fs::path()).load(key, &why), nullptr);
}

TEST_F(NavMeshCacheTest, UnwritableFolderIsReported) {
  // An ordinary file stands where the cache needs a parent folder, so creating the folder fails
  // even for a user whom permissions would not stop.
  write_bytes(scratch.path() / "file", Bytes{'x'});
  NavMeshCache blocked(scratch.path() / "file" / "navmesh");
  std::string why;
  EXPECT_FALSE(blocked.store(key, *built.detour(), &why));
  EXPECT_FALSE(why.empty());
}

TEST(NavMeshCacheFolder, FollowsXdgCacheHome) {
  const char* old_xdg = std::getenv("XDG_CACHE_HOME");
  // Copied at once, since setenv may invalidate the pointer from getenv. After that the pointer
  // serves only to tell an unset variable from an empty one, so that the end can restore either
  // for later tests in the process.
  const std::string saved = old_xdg ? old_xdg : "";
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  EXPECT_EQ(NavMeshCache::default_folder(), fs::path("/somewhere/cache/skycar/navmesh"));
  setenv("XDG_CACHE_HOME", "relative", 1);  // ignored, as the XDG rules say
  EXPECT_NE(NavMeshCache::default_folder(), fs::path("relative/skycar/navmesh"));
  if (old_xdg) {
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

// The system reuses, reads, writes and repairs the cache as scenes load.
class NavMeshSystemCache : public NavFixture {
 protected:
  NavMeshSystemCache() { nav.set_cache_folder(scratch.path()); }

  // Damages the stored mesh, then builds again from nothing kept in memory; the damaged bytes.
  Bytes damage_and_rebuild(const fs::path& file) {
    Bytes bytes = read_bytes(file);
    // Changes one byte near the end and leaves the length alone, so a size check would not notice.
    bytes[bytes.size() - 5] ^= 0x7f;
    write_bytes(file, bytes);
    nav.clear();
    log->clear();
    EXPECT_TRUE(nav.build(walled_ground()));
    return bytes;
  }

  skycar::testing::ScratchDir scratch;
};

TEST_F(NavMeshSystemCache, BuildsOnceThenReadsTheCacheAndRepairsADamagedFile) {
  ASSERT_TRUE(nav.build(walled_ground()));
  EXPECT_TRUE(log->contains("Navigation mesh built"));
  const fs::path file =
      NavMeshCache(scratch.path()).file_for(NavMeshCache::key(walled_ground(), nav.settings()));
  ASSERT_TRUE(fs::exists(file));
  const int polygons = nav.mesh().polygon_count();

  log->clear();
  ASSERT_TRUE(nav.build(walled_ground()));  // the same geometry: the mesh is kept
  EXPECT_FALSE(log->contains("Navigation mesh built"));
  EXPECT_FALSE(log->contains("loaded from cache"));

  nav.clear();
  ASSERT_TRUE(nav.build(walled_ground()));
  EXPECT_TRUE(log->contains("Navigation mesh loaded from cache"));
  EXPECT_EQ(nav.mesh().polygon_count(), polygons);

  damage_and_rebuild(file);
  EXPECT_TRUE(log->contains("Navigation mesh cache refused"));
  EXPECT_TRUE(log->contains("Navigation mesh built"));
  EXPECT_EQ(nav.mesh().polygon_count(), polygons);

  nav.clear();
  log->clear();
  ASSERT_TRUE(nav.build(walled_ground()));  // the rebuilt mesh replaced the damaged file
  EXPECT_TRUE(log->contains("Navigation mesh loaded from cache"));
}

TEST_F(NavMeshSystemCache, OtherGeometryIsNotServedTheOldMesh) {
  ASSERT_TRUE(nav.build(walled_ground()));
  ASSERT_TRUE(nav.build(penned_ground()));
  EXPECT_EQ(nav.mesh().find_path(kStart, kPen).status, NavPath::Status::Partial);
  ASSERT_TRUE(nav.build(walled_ground()));
  // The same point is open ground without the pen, so a complete path shows the penned mesh has
  // been replaced.
  EXPECT_EQ(nav.mesh().find_path(kStart, kPen).status, NavPath::Status::Complete);
}

// Meshes baked with the game's data come first; they are never written, and one that is damaged
// or made from other data leaves the cache and the builder to do their work.
TEST_F(NavMeshSystemCache, BakedMeshesComeFirstAndABadOneFallsBackToTheCache) {
  skycar::testing::ScratchDir baked;
  ASSERT_TRUE(nav.build(walled_ground()));  // fills the cache
  const auto key = NavMeshCache::key(walled_ground(), nav.settings());
  fs::copy_file(NavMeshCache(scratch.path()).file_for(key),
                NavMeshCache(baked.path()).file_for(key));
  nav.set_baked_folder(baked.path());

  nav.clear();
  log->clear();
  ASSERT_TRUE(nav.build(walled_ground()));
  EXPECT_TRUE(log->contains("Navigation mesh loaded from the game's data"));

  const fs::path file = NavMeshCache(baked.path()).file_for(key);
  // Only the baked copy is damaged; the one in the cache folder stays intact for the build to fall
  // back on.
  const Bytes bytes = damage_and_rebuild(file);
  EXPECT_TRUE(log->contains("Navigation mesh baked with the game's data refused"));
  EXPECT_TRUE(log->contains("Navigation mesh loaded from cache"));
  EXPECT_EQ(read_bytes(file), bytes);  // the baked file is left as it was

  nav.clear();
  log->clear();
  ASSERT_TRUE(nav.build(penned_ground()));  // no baked mesh for other data
  EXPECT_TRUE(log->contains("Navigation mesh built"));
}

}  // namespace
}  // namespace skycar::test
