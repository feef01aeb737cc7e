#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>

#include "app/game_data_location.hpp"
#include "app/options.hpp"
#include "app/quit_signals.hpp"
#include "content/assets.hpp"
#include "platform/core/world.hpp"
#include "platform/services/config.hpp"

namespace skycar {

class SettingsStore;
class FixedNetworkStatus;
class HttpClient;
class UrlOpener;
class App;
class Ping;
class RemoteSettings;
class GamesServices;
class DataFolderLock;
class SettingsAutosave;

// Another copy of the game runs on the same data folder; this one must not start.
class GameAlreadyRunning : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The running game: the engine world with its services, subsystems and content. Both the
// window and the headless runner drive one of these.
class GameHost {
 public:
  enum class Front { Headless, Window };
  // Throws GameAlreadyRunning when another copy of the game holds the data folder.
  GameHost(const Options& options, Front front);
  // Flushes the settings one last time, while the log it reports to still exists.
  ~GameHost();

  World& world() { return *world_; }
  Config& config() { return config_; }
  SettingsStore& store() { return *store_; }
  FixedNetworkStatus& network() { return *network_; }
  App& app() { return *app_; }
  const Options& options() const { return options_; }

  // Opens the first scene, as the game does at launch; later calls do nothing.
  void start();
  // The last save as the game ends, waiting a little for another program holding the file.
  // When it cannot save, it logs why, shows "Progress cannot be saved" and returns false.
  bool save_at_exit();
  // SIGTERM or SIGINT asked the game to end (their number), 0 while none did.
  int quit_signal() { return quit_signals_.received(); }
  bool started() const { return started_; }
  void frame(double real_dt) { world_->step(real_dt); }

 private:
  void attach_log(Front front);
  void make_services(Front front);
  void install_systems();
  void choose_language();

  static constexpr std::chrono::milliseconds kExitSavePatience{2000};

  QuitSignals quit_signals_;  // first: held back before any thread of the game starts
  Options options_;
  bool started_ = false;
  SettingsAutosave* autosave_ = nullptr;
  std::unique_ptr<World> world_;
  Config config_;
  std::unique_ptr<content::Assets> assets_;
  std::unique_ptr<DataFolderLock> folder_lock_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<FixedNetworkStatus> network_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<UrlOpener> url_opener_;
  std::unique_ptr<App> app_;
  std::unique_ptr<Ping> ping_;
  std::unique_ptr<RemoteSettings> remote_settings_;
  std::unique_ptr<GamesServices> games_services_;
};

}  // namespace skycar
