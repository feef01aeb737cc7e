#include "vehicle/engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/world/audio_source.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

void EngineSound::reflect(Reflect<EngineSound>& r) {
  r.property("load", &EngineSound::load)
      .property("pitch", &EngineSound::pitch)
      .property("volume", &EngineSound::volume);
}

float EngineSound::pitch() const {
  return std::lerp(tuning.idlePitch, tuning.topPitch, load_);
}

float EngineSound::volume() const {
  return std::lerp(tuning.idleVolume, tuning.topVolume, load_);
}

// A source of its own, so the form's other sounds never cut the engine off. It stops when
// the form is put away.
void EngineSound::awake() {
  auto& s = game_object().add_component<AudioSource>(clip);
  s.loop = true;
  // A constant sound: it keeps to the player's sound switch, as the music does.
  if (const auto* store = world().find_service<SettingsStore>())
    s.mute = store->get_int(settings_key::kSound, 1) == 0;
  s.pitch = pitch();
  s.volume = volume();
  source_ = s;
}

float EngineSound::speed() const {
  const auto* body = game_object().get_component<Rigidbody>();
  return body ? glm::length(body->velocity()) : 0.f;
}

void EngineSound::update() {
  float target = tuning.topSpeed > 0.f ? std::clamp(speed() / tuning.topSpeed, 0.f, 1.f) : 0.f;
  float ease = 1.f - std::exp(-tuning.response * world().time().delta_time());
  load_ += (target - load_) * ease;
  if (AudioSource* s = source_.get()) {
    s->pitch = pitch();
    s->volume = volume();
    // However the form came into use (built inactive, switched on later), its engine runs.
    if (s->clip != clip) {
      s->clip = clip;
      s->stop();
    }
    if (!s->is_playing() && s->is_active_and_enabled()) s->play();
  }
}

}  // namespace skycar
