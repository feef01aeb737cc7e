/*
 * Builds a game from its options and owns what the game's world borrows: configuration, assets,
 * settings store and network services. The constructor works in a fixed order, from log and
 * configuration through services and systems to content and language, as later steps use earlier
 * ones. The front decides how much of the real system is touched: a window gets disk, network and
 * browser, while a headless run keeps to memory and scripted services unless the options ask for
 * disk or network. After that, start loads the first scene, and save_at_exit tells whether the
 * last save went through.
 */
#include "app/game_host.hpp"

#include "app/content_url.hpp"
#include "app/game_data_location.hpp"
#include "app/scripted_http_client.hpp"
#include "app/settings_autosave.hpp"
#include "common/game_options.hpp"
#include "content/content.hpp"
#include "content/text_catalogues.hpp"
#include "platform/input/install_input.hpp"
#include "platform/nav/nav_mesh_cache.hpp"
#include "platform/nav/nav_mesh_system.hpp"
#include "platform/packages/games_services.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/curl_http_client.hpp"
#include "platform/services/data_folder_lock.hpp"
#include "platform/services/http_config.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/ping_scripted.hpp"
#include "platform/services/ping_system.hpp"
#include "platform/services/remote_settings.hpp"
#include "platform/services/settings_paths.hpp"
#include "platform/services/sqlite_settings_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/services/url_opener_desktop.hpp"
#include "platform/world/audio_system.hpp"
#include "state/late_merges.hpp"

namespace skycar {

namespace {

// Finished downloads and pings are handed to the game once a frame, before anything else.
class NetworkPoll : public System {
 public:
  // Only refers to both services; the host destroys the world, and this system with it, before
  // them.
  NetworkPoll(HttpClient& http, Ping& ping) : http_(http), ping_(ping) {}
  void begin_frame(World&) override {
    http_.poll();
    ping_.poll();
  }

 private:
  HttpClient& http_;
  Ping& ping_;
};

}  // namespace

// A player's window prints warnings and errors; the whole log goes to a file in the state folder.
// Headless runs and --verbose print everything, as scripts and tests read it.
void GameHost::attach_log(Front front) {
  Log& log = world_->log();
  if (front == Front::Headless || options_.verbose) {
    if (options_.console_log) log.add_sink(std::make_shared<ConsoleSink>());
    return;
  }
  // This sink comes before the file is tried, so that the warning below about an unwritable log
  // has somewhere to appear.
  log.add_sink(std::make_shared<ConsoleSink>(LogLevel::Warning));
  std::error_code ec;
  std::filesystem::path dir = default_state_dir();
  std::filesystem::create_directories(dir, ec);
  auto file = std::make_shared<FileSink>(dir / "skycar.log");
  if (file->open()) {
    log.add_sink(file);
  } else {
    log.warning("the log cannot be written to " + (dir / "skycar.log").string());
  }
}

GameHost::GameHost(const Options& options, Front front)
    : options_(options), world_(std::make_unique<World>(options.seed)) {
  attach_log(front);
  auto overrides = options.settings;
  if (options.dev) overrides.push_back("developer_mode=true");
  const std::filesystem::path data = assets_dir(options);
  if (!std::filesystem::is_regular_file(data / "config.json"))
    throw content::AssetError("no game data in " + data.string() +
                              " (give --assets DIR or set SKYCAR_ASSETS)");
  config_ = Config::load(world_->log(), data / "config.json", options.config_file, overrides);
  // Must come before make_services, which reads addresses such as remote_settings.url from
  // config_; done later, those services would keep the old content address.
  if (options.content_url) point_content_at(config_, *options.content_url, world_->log());
  assets_ = std::make_unique<content::Assets>(data);
  world_->provide<content::Assets>(*assets_);
  make_services(front);
  install_systems();
  register_content(*world_, config_);
  choose_language();
}

// The player's choice in the options, else what the system's locale asks for.
void GameHost::choose_language() {
  ui::Translations& texts = content::ensure_translations(*world_);
  std::vector<std::string> codes = texts.codes();
  // The fallback is the first catalogue's code, or empty when there are no catalogues. Set before
  // apply_language, so that it is in place when the player has chosen no language.
  texts.set_system_language(ui::language_from_environment(
      [](const char* name) { return std::getenv(name); }, codes, codes.empty() ? "" : codes[0]));
  apply_language(*world_, GameOptions::load(*store_, GameOptions{}));
}

GameHost::~GameHost() {
  store_->flush();  // leaving the game keeps what was written, as on a phone
  world_.reset();   // then the world and its log; components may reach services while they go
}

void GameHost::make_services(Front front) {
  Log& log = world_->log();
  // Headless runs keep progress in memory unless a folder is named, so a script never
  // touches the player's saved game.
  if (options_.data_dir || front == Front::Window) {
    auto dir = options_.data_dir ? *options_.data_dir : default_data_dir();
    // Locked before the store is opened, so a second copy of the game stops without opening the
    // saved data. Only a lock held elsewhere stops the start; when locking is unavailable the game
    // warns and plays on.
    folder_lock_ = std::make_unique<DataFolderLock>(dir);
    if (folder_lock_->state() == DataFolderLock::State::HeldElsewhere)
      throw GameAlreadyRunning("Another copy of the game is already running on the data folder " +
                               dir.string() + "; close it first");
    if (folder_lock_->state() == DataFolderLock::State::Unavailable)
      log.warning("Data folder not locked: " + folder_lock_->problem());
    store_ = SqliteSettingsStore::open(settings_file(dir), log);
    declare_late_merges(*store_);
  } else {
    store_ = std::make_unique<MemorySettingsStore>();
  }
  network_ = std::make_unique<FixedNetworkStatus>();
  // Headless runs stay offline and repeatable unless asked to go online; they never open a
  // browser.
  if (front == Front::Window || options_.online) {
    // Storage and network are chosen apart: a headless run with a data folder saves to disk but
    // stays offline, and one with only the online option uses the real network and keeps progress
    // in memory.
    CurlHttpClientOptions http_options;
    http_options.cache_folder = HttpCache::default_folder();
    http_ = std::make_unique<CurlHttpClient>(http_options);
    ping_ = std::make_unique<SystemPing>(log, configured_ping_options(config_));
  } else {
    ping_ = std::make_unique<ScriptedPing>();
    http_ = std::make_unique<ScriptedHttpClient>(world_->time());
  }
  if (front == Front::Window) {
    url_opener_ = std::make_unique<DesktopUrlOpener>(log, config_.text("store_web_prefix"));
  } else {
    url_opener_ = std::make_unique<RecordingUrlOpener>(log);
  }
  app_ = std::make_unique<BasicApp>(log, config_);
  remote_settings_ = std::make_unique<RemoteSettings>(
      *http_, log, configured_request(config_, config_.text("remote_settings.url")));

  World& w = *world_;
  w.provide<Config>(config_);
  w.provide<SettingsStore>(*store_);
  w.provide<NetworkStatus>(*network_);
  w.provide<FixedNetworkStatus>(*network_);
  w.provide<HttpClient>(*http_);
  w.provide<UrlOpener>(*url_opener_);
  w.provide<App>(*app_);
  w.provide<Ping>(*ping_);
  w.provide<RemoteSettings>(*remote_settings_);
  games_services_ = std::make_unique<GamesServices>(log);
  w.provide<GamesServices>(*games_services_);
}

// Several systems take references to the services, so make_services has to run first.
void GameHost::install_systems() {
  input::install_input(*world_);
  world_->add_system(std::make_unique<NetworkPoll>(*http_, *ping_));
  install_physics(*world_);
  NavMeshSystem& navigation = install_navigation(*world_);
  navigation.set_baked_folder(baked_navmesh_dir());
  navigation.set_cache_folder(NavMeshCache::default_folder());
  install_audio(*world_);
  install_scene_loader(*world_);
  sdk::install_ad_networks(*world_);
  auto autosave = std::make_unique<SettingsAutosave>(*store_);
  // Kept for save_at_exit. The world owns the system after the move, so this pointer is good only
  // while the world lives.
  autosave_ = autosave.get();
  world_->add_system(std::move(autosave));
}

// False means the last save did not go through; the window loop then plays on for a few seconds so
// that the notice can be read, and exits with kNotSavedExit.
bool GameHost::save_at_exit() {
  if (store_->final_flush(kExitSavePatience)) return true;
  autosave_->show_problem(*world_);  // the error line, and the notice in a window
  return false;
}

void GameHost::start() {
  // A second call does nothing, so the first scene is not loaded over a running game.
  if (started_) return;
  started_ = true;
  // Asked for before the scene loads, but downloads are handed over by NetworkPoll at the start of
  // a frame, so the splash scene cannot count on the answer being there.
  remote_settings_->fetch();
  world_->load_scene(config_.text("scenes.splash", "SplashScene"));
}

}  // namespace skycar
