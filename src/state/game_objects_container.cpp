/*
 * Binds the container's members to names in the reflection table, so that code working by name
 * reaches the same scene objects as code using the members. The strings are the contract: changing
 * one breaks lookups by the old name.
 */
#include "state/game_objects_container.hpp"

namespace skycar {

void GameObjectsContainer::reflect(Reflect<GameObjectsContainer>& r) {
  using G = GameObjectsContainer;
  r.field("uI", &G::uI)
      .field("levelController", &G::levelController)
      .field("gamePlayController", &G::gamePlayController)
      .field("prefabsContainer", &G::prefabsContainer)
      .field("groundCarRunning", &G::groundCarRunning)
      .field("groundCarRunningCamera", &G::groundCarRunningCamera)
      .field("flyingCarRunning", &G::flyingCarRunning)
      .field("flyingCarRunningCamera", &G::flyingCarRunningCamera)
      .field("mapCamera", &G::mapCamera)
      .field("gamePlayActionAudioSource", &G::gamePlayActionAudioSource)
      .field("timeText", &G::timeText)
      .field("enemiesToKillText", &G::enemiesToKillText);
}

}  // namespace skycar
