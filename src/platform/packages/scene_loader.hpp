#pragma once

#include <string>
#include <string_view>

#include "platform/core/ref.hpp"
#include "platform/core/reflect.hpp"
#include "platform/core/system.hpp"

namespace skycar {

class GameObject;
class World;

namespace ui {
class Image;
}

// Switches to a scene by name behind a loading screen: a canvas kept across scene changes
// with a full-screen panel, the text "Loading..." and a progress bar. The screen stays up for
// at least "scene_loader.min_seconds" of real time (1 s by default), so a load also completes
// while the game is paused at time scale 0; it goes away after the new scene's first frame.
//
// A request while a load is under way replaces its target and keeps the screen and the clock
// already running: the last request wins. A request made once the switch has happened (a
// scene that asks for the next one as it opens) starts a new wait behind the same screen. An
// unknown scene name is logged and dropped; a load already under way goes on.
class SceneLoader : public System {
 public:
  static constexpr std::string_view kClassName = "SceneLoader";
  static constexpr std::string_view kScreenName = "SceneLoadingScreen";
  static constexpr std::string_view kText = "Loading...";
  static constexpr double kDefaultMinSeconds = 1.0;
  static void reflect(Reflect<SceneLoader>& r);

  // The world's loader; installed on first use when the host has not done so.
  static SceneLoader& of(World& world);
  // For scripts and buttons: the world's loader loads the named scene.
  static void LoadScene(World& world, std::string name);

  // False, with an error line, when no scene has that name.
  bool load(World& world, std::string_view name);
  // Drops a load under way and its screen (a direct switch overrides it).
  void cancel(World& world);
  bool loading() const { return phase_ != Phase::Idle; }
  // The scene being loaded, empty when idle.
  const std::string& target() const { return target_; }
  // The loading screen's root while it is shown.
  GameObject* screen() const { return screen_.get(); }

  void late_frame(World& world) override;
  void end_frame(World& world) override;
  void scene_loaded(World& world) override;

 private:
  enum class Phase { Idle, Waiting, Switching, FirstFrame };

  static double min_seconds(const World& world);
  void show_screen(World& world);
  void remove_screen(World& world);
  void set_progress(float share);
  void finish(World& world);

  Phase phase_ = Phase::Idle;
  std::string target_;
  double started_at_ = 0.0;  // unscaled time
  double wait_ = kDefaultMinSeconds;
  Ref<GameObject> screen_;
  Ref<ui::Image> progress_;
};

// Adds the scene loader to the world (once) and makes "SceneLoader" known to scripts.
SceneLoader& install_scene_loader(World& world);

}  // namespace skycar
