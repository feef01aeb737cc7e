/*
 * Tracks how far a source has got in its main clip and its one-shots, apart from whatever makes
 * the sound. begin() registers a clip with the audio system and keeps the id it gets, update()
 * moves the positions on, and end() gives the id back. The audio system reads the current state
 * through append_voices(), so changes to volume, pitch or mute reach voices that are already
 * playing.
 */
#include "platform/world/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/world/audio_system.hpp"

namespace skycar {

void AudioSource::reflect(Reflect<AudioSource>& r) {
  r.method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .property("is_playing", &AudioSource::is_playing)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("ignore_listener_pause", &AudioSource::ignore_listener_pause);
}

void AudioSource::play() {
  if (!can_play(clip)) return;
  if (main_) end(*main_);
  main_ = begin(clip, 1.f, false);
}

void AudioSource::stop() {
  if (main_) end(*main_);
  main_.reset();
  for (auto& p : one_shots_) end(p);
  one_shots_.clear();
}

void AudioSource::play_one_shot(AudioClipPtr one_shot, float volume_scale) {
  if (!can_play(one_shot)) return;
  one_shots_.push_back(begin(std::move(one_shot), volume_scale, true));
}

AudioSource* AudioSource::play_clip_at_point(World& world, AudioClipPtr clip, Vec3 position,
                                             float volume) {
  if (!clip) return nullptr;
  GameObject& o = world.create_object("One shot audio");
  o.transform().set_position(position);
  auto& source = o.add_component<AudioSource>(std::move(clip));
  // Volume has to be set before play(), because begin() reads it for the first voice. The removal
  // flag makes update() destroy the object once nothing sounds, which also covers a play() that
  // was refused.
  source.volume = volume;
  source.remove_when_done_ = true;
  source.play();
  return &source;
}

bool AudioSource::can_play(const AudioClipPtr& c) {
  if (!c) return false;
  if (!is_active_and_enabled()) {
    world().log().warning("Can not play a disabled audio source");
    return false;
  }
  return true;
}

// Without an audio system the id stays 0, yet the clip still runs its course in update(). The
// volume handed over leaves out mute and the master level, which start_voice() applies itself.
AudioSource::Playing AudioSource::begin(AudioClipPtr c, float volume_scale, bool one_shot) {
  Playing p{0, std::move(c), 0.0, volume_scale};
  if (auto* audio = world().find_service<AudioSystem>()) {
    Voice v{0, p.clip, 0.0, volume * volume_scale, pitch, loop && !one_shot, held()};
    p.id = audio->start_voice(*this, v, one_shot);
  }
  return p;
}

void AudioSource::end(Playing& p) {
  // Ids from the audio system start at 1, so 0 means never registered or already ended, and a
  // second call does nothing.
  if (p.id == 0) return;
  if (auto* audio = world().find_service<AudioSystem>()) audio->stop_voice(p.id);
  p.id = 0;
}

bool AudioSource::held() const {
  if (ignore_listener_pause) return false;
  auto* audio = world().find_service<AudioSystem>();
  return audio && audio->held();
}

// In a 2 s clip at 1.9 s, a step of 0.25 s gives 2.15 s: a loop carries on from 0.15 s, keeping
// the overshoot so its timing does not drift, while a single play returns false. A looping clip of
// no length stays at 0, as fmod by zero gives NaN.
bool AudioSource::advance(Playing& p, double seconds, bool looping) {
  p.position += seconds;
  double length = p.clip->duration;
  if (p.position + Time::kClockEpsilon < length) return true;
  if (!looping) return false;
  p.position = length > 0.0 ? std::fmod(p.position, length) : 0.0;
  return true;
}

void AudioSource::update() {
  if (!held()) {
    // Pitch scales the pace through the clip: at 2 it ends in half the time. A negative pitch
    // counts as 0, so the position stands still.
    double step = static_cast<double>(world().time().unscaled_delta_time()) * std::max(0.f, pitch);
    if (main_ && !advance(*main_, step, loop)) {
      end(*main_);
      main_.reset();
    }
    // The index moves on only when nothing was erased, since erasing shifts the next one-shot into
    // this slot.
    for (std::size_t i = 0; i < one_shots_.size();) {
      if (advance(one_shots_[i], step, false)) {
        ++i;
        continue;
      }
      end(one_shots_[i]);
      one_shots_.erase(one_shots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (remove_when_done_ && !sounding()) world().destroy(game_object());
}

std::vector<Voice> AudioSource::voices(float master_volume, bool listener_paused) const {
  std::vector<Voice> out;
  append_voices(out, master_volume, listener_paused);
  return out;
}

void AudioSource::append_voices(std::vector<Voice>& out, float master_volume,
                                bool listener_paused) const {
  bool paused = listener_paused && !ignore_listener_pause;
  auto add = [&](const Playing& p, bool looping) {
    // A muted source still reports its voices, at volume 0, so unmuting picks the sound up at its
    // current position.
    float v = mute ? 0.f : volume * p.volume_scale * master_volume;
    out.push_back({p.id, p.clip, p.position, v, pitch, looping, paused});
  };
  if (main_) add(*main_, loop);
  for (auto& p : one_shots_) add(p, false);
}

void AudioSource::on_enable() {
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
  stop();
}

}  // namespace skycar
