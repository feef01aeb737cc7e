// The game's data files. The first byte picks the file the rest replaces in a copy of the
// assets folder; the game is then started headless on that folder and the scene that reads
// the file is opened and played for a few frames. A data error must end as AssetError.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_host.hpp"
#include "content/assets.hpp"
#include "platform/core/world.hpp"

namespace {

namespace fs = std::filesystem;

struct DataFile {
  const char* path;
  const char* scene;
};

constexpr std::array<DataFile, 8> kFiles{{
    {"city.json", "GamePlay"},
    {"vehicles.json", "GamePlay"},
    {"enemies.json", "GamePlay"},
    {"levels/index.json", "GamePlay"},
    {"levels/level01.json", "GamePlay"},
    {"levels/free_mode.json", "FreeMode"},
    {"menu.json", "MainMenu"},
    {"controls.json", "GamePlay"},
}};

const fs::path& assets_copy() {
  static const fs::path root = [] {
    auto dir = fs::temp_directory_path() / ("skycar-fuzz-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(SKYCAR_FUZZ_ASSETS, dir, fs::copy_options::recursive);
    return dir;
  }();
  return root;
}

void write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto& file = kFiles[data[0] % kFiles.size()];
  const auto& root = assets_copy();
  const auto original = fs::path(SKYCAR_FUZZ_ASSETS) / file.path;
  write(root / file.path, data + 1, size - 1);
  try {
    skycar::Options options;
    options.headless = true;
    options.assets_dir = root;
    skycar::GameHost host(options, skycar::GameHost::Front::Headless);
    host.world().load_scene(file.scene);
    for (int i = 0; i < 3; ++i) host.frame(options.dt);
  } catch (const skycar::content::AssetError&) {
  }
  fs::copy_file(original, root / file.path, fs::copy_options::overwrite_existing);
  return 0;
}
