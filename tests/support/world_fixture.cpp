/*
 * Builds a world wired to in-memory services that belong to the fixture, and steps it by fixed
 * frames. The services and the scene list survive restart(), which only replaces the world.
 */
#include "world_fixture.hpp"

namespace skycar::testing {

namespace {

// Finished downloads are handed over once a frame, as the game host does.
class HttpPoll : public System {
 public:
  explicit HttpPoll(HttpClient& http) : http_(http) {}
  void begin_frame(World&) override { http_.poll(); }

 private:
  // Belongs to the fixture, which outlives the world owning this system.
  HttpClient& http_;
};

}  // namespace

WorldFixture::WorldFixture() {
  make_world();
}

WorldFixture::~WorldFixture() = default;

void WorldFixture::make_world() {
  world_ = std::make_unique<World>();
  World& w = *world_;
  w.log().add_sink(log);
  // Registered under both types, so a lookup by either one reaches the same object.
  w.provide<SettingsStore>(store);
  w.provide<MemorySettingsStore>(store);
  w.provide<NetworkStatus>(network);
  w.provide<FixedNetworkStatus>(network);
  w.provide<HttpClient>(http);
  w.provide<MemoryHttpClient>(http);
  w.provide<Config>(config);
  w.add_system(std::make_unique<HttpPoll>(http));
  for (auto& [name, builder] : scenes_) w.scenes().add(name, builder);
}

void WorldFixture::step(int frames) {
  for (int i = 0; i < frames; ++i) world_->step(kFrame);
}

void WorldFixture::run_seconds(double seconds) {
  // Unscaled time advances even when the game clock is stopped, so the loop ends.
  double target = world_->time().unscaled_time() + seconds;
  while (world_->time().unscaled_time() + Time::kClockEpsilon < target) world_->step(kFrame);
}

void WorldFixture::scene(std::string name, SceneRegistry::Builder builder) {
  // Must precede the next line, which moves both values away.
  world_->scenes().add(name, builder);
  scenes_[std::move(name)] = std::move(builder);
}

void WorldFixture::restart() {
  world_.reset();
  make_world();
}

}  // namespace skycar::testing
