#pragma once

#include <string>
#include <vector>

#include "platform/core/template.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

// The data asset a gameplay scene builds its content from. Vehicle number n is entry n - 1
// of the car arrays; level number n is entry n - 1 of Levels, whose length is the number of
// levels.
struct PrefabsContainer {
  std::string prefabName;
  Template Environment;
  std::vector<Template> FlyingCars;
  std::vector<Template> GroundCars;
  std::vector<Template> Levels;
  Template FreeModeLevel;
  std::vector<AudioClipPtr> BtnClickClips;
  std::vector<AudioClipPtr> levelWinClips;
  std::vector<AudioClipPtr> levelFailClips;
};

}  // namespace skycar
