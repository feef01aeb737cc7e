#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class LevelSession;
class GameObjectsContainer;
class GameStateHandler;
struct PrefabsContainer;

// The single instances a level's pieces work on, with the questions they all ask of them.
struct LevelScope {
  World& world;
  LevelSession& session;
  GameObjectsContainer& registry;
  GameStateHandler& state;
  PrefabsContainer& prefabs;

  int level_count() const;
  bool free_mode() const;
  bool flying() const;
  GameObject* current_vehicle() const;
  Ref<GameObject> current_controls_panel() const;
  // The kill counter: how many are down of the target (0/3 at start, 1/3 after a kill).
  void show_kill_count() const;
  // Moves the stored level on by one, unlocking it when it was the last one open.
  void advance_level() const;
  // One source for all gameplay sounds: a new sound cuts off the one playing.
  void play_clip(const std::vector<AudioClipPtr>& clips, int index) const;
};

// Finds the level's single instances for one component. A scene without one of them gets a
// single error line naming it per component, and the component's operations do nothing.
class LevelScopeLookup {
 public:
  std::optional<LevelScope> find(World& world, std::string_view user);

 private:
  bool reported_ = false;
};

// The level's time scale: nearly stopped behind dialogues and end panels, or running.
void pause_time_scale(World& world);
void resume_time_scale(World& world);

}  // namespace skycar
