#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar::content {

// Level content, added after the level's controller: writes the HUD's kill counter as soon
// as the level is spawned, so it reads right before the first frame has run. The gameplay
// controller writes it again at its start.
class KillCounterAtSpawn : public Behaviour<KillCounterAtSpawn> {
 public:
  static constexpr std::string_view kClassName = "KillCounterAtSpawn";

  void awake() override;
};

}  // namespace skycar::content
