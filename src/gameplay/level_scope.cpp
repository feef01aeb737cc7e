/*
 * Bundles a level's session, object registry, game state and prefabs so that its components can
 * work on them together. A component calls LevelScopeLookup::find when an operation begins and
 * gets either a complete bundle or nothing, so the LevelScope methods use their references without
 * checks. Two free functions slow game time almost to a stop and set it back to full speed.
 */
#include "gameplay/level_scope.hpp"

#include <string>

#include "platform/services/settings_store.hpp"
#include "platform/world/audio_source.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"

namespace skycar {

namespace {

constexpr float kPausedTimeScale = 0.0001f;  // not 0: the frame loop and clocks keep moving

}  // namespace

int LevelScope::level_count() const {
  return static_cast<int>(prefabs.Levels.size());
}

bool LevelScope::free_mode() const {
  return state.get_GameMode() == GameStateHandler::GameMode::FreePlayMode;
}

bool LevelScope::flying() const {
  return session.currentPlayerType == LevelSession::CurrentPlayerType::FlyingCar;
}

GameObject* LevelScope::current_vehicle() const {
  return flying() ? registry.flyingCarRunning.get() : registry.groundCarRunning.get();
}

Ref<GameObject> LevelScope::current_controls_panel() const {
  return flying() ? registry.uI.flyingCarControlsPanel : registry.uI.groundCarControlsPanel;
}

void LevelScope::show_kill_count() const {
  std::string text = std::to_string(session.totalEnemiesTokill - session.enemiesToKill) + "/" +
                     std::to_string(session.totalEnemiesTokill);
  if (ui::Text* label = registry.uI.enemiesToKillText.get()) label->set_text(std::move(text));
}

void LevelScope::advance_level() const {
  SettingsBatch unlock(world.service<SettingsStore>());  // both numbers move, or neither
  // Winning level 3 with 3 unlocked of 10 moves both numbers to 4; replaying level 2 with 5
  // unlocked moves only the level, to 3. On the last level the unlock stays put while the level
  // goes one past the count, which LevelWonRoutine tests to hide the next button.
  if (state.get_Level() == state.get_LevelUnlock() && state.get_LevelUnlock() < level_count())
    state.set_LevelUnlock(state.get_LevelUnlock() + 1);
  state.set_Level(state.get_Level() + 1);
}

void LevelScope::play_clip(const std::vector<AudioClipPtr>& clips, int index) const {
  AudioSource* source = registry.gamePlayActionAudioSource.get();
  // The endings pass index 0 without looking at the list, so an empty list has to end here in
  // silence.
  if (!source || index < 0 || index >= static_cast<int>(clips.size())) return;
  source->clip = clips[static_cast<std::size_t>(index)];
  source->play();
}

std::optional<LevelScope> LevelScopeLookup::find(World& world, std::string_view user) {
  LevelSession* session = LevelSession::Instance(world);
  GameObjectsContainer* registry = GameObjectsContainer::Instance(world);
  GameStateHandler* state = GameStateHandler::Instance(world);
  // The prefabs are reached through the registry, so without one this is null too, and the message
  // below names the registry.
  PrefabsContainer* prefabs = registry ? registry->prefabsContainer.get() : nullptr;
  if (session && registry && state && prefabs)
    return LevelScope{world, *session, *registry, *state, *prefabs};
  if (!reported_) {
    std::string_view missing = !session    ? LevelSession::kClassName
                               : !registry ? GameObjectsContainer::kClassName
                               : !state    ? GameStateHandler::kClassName
                                           : "PrefabsContainer";
    world.log().error(std::string(user) + ": the scene has no " + std::string(missing) +
                      ", so the level's operations do nothing");
    reported_ = true;
  }
  return std::nullopt;
}

void pause_time_scale(World& world) {
  world.log().info("Pause TimeScale Called");
  // At this scale one second of game time takes 10,000 real seconds, so the endings finish their
  // one-second wait before calling this.
  world.time().set_time_scale(kPausedTimeScale);
}

void resume_time_scale(World& world) {
  world.log().info("Resume TimeScale Called");
  world.time().set_time_scale(1.f);
}

}  // namespace skycar
