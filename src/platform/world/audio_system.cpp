/*
 * Stands between the sources and an optional backend: it numbers voices, records starts, scales
 * volumes and sends the current state once a frame. A source enters sounding_ in start_voice() and
 * leaves in end_frame() once it is gone or has nothing playing. voices() is rebuilt from the
 * sources on each call, so play positions are not stored here.
 */
#include "platform/world/audio_system.hpp"

#include <algorithm>

#include "platform/world/audio_source.hpp"

namespace skycar {

AudioSystem::~AudioSystem() {
  if (backend_) backend_->stop_all();
}

void AudioSystem::set_master_volume(float volume) {
  master_volume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::set_music_volume(float volume) {
  music_volume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::set_effects_volume(float volume) {
  effects_volume_ = std::clamp(volume, 0.f, 1.f);
}

float AudioSystem::level_for(const AudioSource& source) const {
  return master_volume_ * (source.music ? music_volume_ : effects_volume_);
}

void AudioSystem::set_backend(std::shared_ptr<AudioBackend> backend) {
  if (backend_) backend_->stop_all();
  backend_ = std::move(backend);
  if (!backend_) return;
  // Sounds already under way are handed over with their existing ids, so later stops still match.
  for (const Voice& v : voices()) backend_->start(v);
}

int AudioSystem::play_count(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](auto& r) { return r.clip == clip; }));
}

std::vector<Voice> AudioSystem::voices() const {
  std::vector<Voice> out;
  for (const auto& ref : sounding_) {
    AudioSource* s = ref.get();
    if (!s || !s->sounding()) continue;
    auto v = s->voices(level_for(*s), held());
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

void AudioSystem::begin_frame(World& world) {
  suspended_ = world.time().suspended();
}

void AudioSystem::end_frame(World& world) {
  suspended_ = world.time().suspended();
  std::erase_if(sounding_, [](const Ref<AudioSource>& r) { return !r || !r->sounding(); });
  if (backend_) backend_->update(voices());
}

std::uint64_t AudioSystem::start_voice(AudioSource& source, const Voice& voice, bool one_shot) {
  Voice v = voice;
  v.id = next_id_++;
  // The record is taken before the levels are applied: source volume 0.5 with one-shot scale 0.5
  // records 0.25, while a master volume of 0.5 sends 0.125 to the backend.
  played_.push_back({v.clip->name, source.game_object().name(), source.world().time().frame_count(),
                     v.volume, source.mute, v.paused, one_shot});
  if (played_.size() > kRecordLimit) played_.pop_front();
  v.volume = source.mute ? 0.f : v.volume * level_for(source);
  // One entry per source, or voices() would list its sounds twice.
  if (std::find(sounding_.begin(), sounding_.end(), Ref<AudioSource>(source)) == sounding_.end())
    sounding_.emplace_back(source);
  if (backend_) backend_->start(v);
  return v.id;
}

void AudioSystem::stop_voice(std::uint64_t id) {
  // The source stays in sounding_, as it may have other sounds playing.
  if (backend_) backend_->stop(id);
}

AudioSystem& install_audio(World& world) {
  return world.ensure<AudioSystem>();
}

}  // namespace skycar
