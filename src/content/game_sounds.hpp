#pragma once

#include <string>

#include "content/asset_reader.hpp"
#include "platform/world/audio_clip.hpp"
#include "platform/world/audio_synth.hpp"
#include "vehicle/engine_sound.hpp"

namespace skycar {
class World;
}

namespace skycar::content {

class Assets;

struct EngineSoundData {
  AudioClipPtr clip;
  EngineTuning tuning;
};

// The vehicles' sounds of audio.json, made by code once and shared: the engines of both
// forms and the player's weapons.
struct GameSounds {
  EngineSoundData car, flying_car;
  AudioClipPtr gun, missile;

  static GameSounds read(const AssetReader& audio);
};

// The music loop of audio.json, made on first use and kept by the world.
AudioClipPtr music_clip(World& world);

synth::Instrument read_instrument(const AssetReader& r);
// A sound of parts; a looping one (an engine) lasts `seconds` and its parts ring across the seam.
AudioClipPtr read_sound(std::string name, const AssetReader& r, bool loop);
AudioClipPtr read_music(const AssetReader& r);

}  // namespace skycar::content
