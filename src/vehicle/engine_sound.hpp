#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class AudioSource;

// How a vehicle form's engine answers its speed: pitch and volume rise from idle to top as
// the speed goes from 0 to `topSpeed`, and ease toward the new figures at `response` a second.
struct EngineTuning {
  float idlePitch = 0.8f;
  float topPitch = 2.f;
  float idleVolume = 0.4f;
  float topVolume = 1.f;
  float topSpeed = 30.f;  // metres a second
  float response = 6.f;
};

// The engine of one vehicle form: a looped clip on its own audio source, playing while the
// form is in use, its pitch and loudness following how fast the form moves.
class EngineSound : public Behaviour<EngineSound> {
 public:
  static constexpr std::string_view kClassName = "EngineSound";
  static void reflect(Reflect<EngineSound>& r);

  AudioClipPtr clip;
  EngineTuning tuning;

  void awake() override;
  void update() override;

  // 0 at rest to 1 at top speed, as heard now (eased).
  float load() const { return load_; }
  float pitch() const;
  float volume() const;

 private:
  float speed() const;

  Ref<AudioSource> source_;
  float load_ = 0.f;
};

}  // namespace skycar
