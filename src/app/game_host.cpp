#include "app/game_host.hpp"

#include <cstdlib>

#include "content/content.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/httplib_http_client.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_paths.hpp"
#include "platform/services/sqlite_settings_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/services/url_opener_desktop.hpp"

namespace skycar {

namespace {

// Finished downloads are handed to the game once a frame, before anything else runs.
class HttpPoll : public System {
 public:
  explicit HttpPoll(HttpClient& http) : http_(http) {}
  void begin_frame(World&) override { http_.poll(); }

 private:
  HttpClient& http_;
};

}  // namespace

std::filesystem::path assets_dir(const Options& options) {
  if (options.assets_dir) return *options.assets_dir;
  if (const char* env = std::getenv("SKYCAR_ASSETS")) return env;
  if (std::filesystem::exists("assets/config.json")) return "assets";
  return SKYCAR_DEFAULT_ASSETS_DIR;
}

GameHost::GameHost(const Options& options, Front front)
    : options_(options), world_(std::make_unique<World>(options.seed)) {
  world_->log().add_sink(std::make_shared<ConsoleSink>());
  auto overrides = options.settings;
  if (options.dev) overrides.push_back("developer_mode=true");
  config_ = Config::load(world_->log(), assets_dir(options) / "config.json", options.config_file,
                         overrides);
  make_services(front);
  install_systems();
  register_content(*world_, config_);
}

GameHost::~GameHost() {
  world_.reset();   // components may still reach the services while they go
  store_->flush();  // leaving the game keeps what was written, as on a phone
}

void GameHost::make_services(Front front) {
  Log& log = world_->log();
  // Headless runs keep progress in memory unless a folder is named, so a script never
  // touches the player's saved game.
  if (options_.data_dir || front == Front::Window) {
    auto dir = options_.data_dir ? *options_.data_dir : default_data_dir();
    store_ = SqliteSettingsStore::open(settings_file(dir), log);
  } else {
    store_ = std::make_unique<MemorySettingsStore>();
  }
  network_ = std::make_unique<FixedNetworkStatus>();
  if (front == Front::Window) {
    http_ = std::make_unique<HttplibHttpClient>();
    url_opener_ = std::make_unique<DesktopUrlOpener>(log, config_.text("store_web_prefix"));
  } else {
    http_ = std::make_unique<MemoryHttpClient>();  // headless runs stay offline and repeatable
    url_opener_ = std::make_unique<RecordingUrlOpener>(log);
  }
  app_ = std::make_unique<BasicApp>(log, config_);

  World& w = *world_;
  w.provide<Config>(config_);
  w.provide<SettingsStore>(*store_);
  w.provide<NetworkStatus>(*network_);
  w.provide<FixedNetworkStatus>(*network_);
  w.provide<HttpClient>(*http_);
  w.provide<UrlOpener>(*url_opener_);
  w.provide<App>(*app_);
}

void GameHost::install_systems() {
  world_->add_system(std::make_unique<HttpPoll>(*http_));
}

void GameHost::start() {
  world_->load_scene(config_.text("scenes.splash", "SplashScene"));
}

}  // namespace skycar
