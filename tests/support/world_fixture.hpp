#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/services/config.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/services/network_status.hpp"

namespace skycar::testing {

// A world with in-memory services and a captured log, stepped at a fixed 1/60 s. Engine and
// services only: each test folder installs whatever game classes it needs on top.
class WorldFixture {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  WorldFixture();
  virtual ~WorldFixture();
  WorldFixture(const WorldFixture&) = delete;
  WorldFixture& operator=(const WorldFixture&) = delete;

  World& world() { return *world_; }

  void step(int frames = 1);
  // Frames until this much real time has passed.
  void run_seconds(double seconds);
  bool has_log(std::string_view text) const { return log->contains(text); }

  // Registers a scene builder; it is kept across restart().
  void scene(std::string name, SceneRegistry::Builder builder);
  bool load(std::string_view name) { return world_->load_scene(name); }

  // A new world over the same services and scenes, as when the game is launched again:
  // everything in memory is gone, the settings store keeps what was written.
  void restart();

  // Services outlive the world that uses them.
  MemorySettingsStore store;
  FixedNetworkStatus network;
  MemoryHttpClient http;
  Config config;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();

 private:
  void make_world();

  std::map<std::string, SceneRegistry::Builder, std::less<>> scenes_;
  std::unique_ptr<World> world_;
};

}  // namespace skycar::testing
