#include "platform/world/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/world/audio_source.hpp"
#include "platform/world/camera.hpp"

namespace skycar {

namespace {
constexpr float kHalfVolumeDistance = 10.f;  // for ranking voices: a sound this far counts half
constexpr float kHeardBonus = 1.25f;         // a voice heard now keeps its place on a near tie
}  // namespace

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
  heard_.clear();
  if (backend_) choose_heard();
}

bool AudioSystem::heard(std::uint64_t voice_id) const {
  return std::binary_search(heard_.begin(), heard_.end(), voice_id);
}

int AudioSystem::play_count(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](auto& r) { return r.clip == clip; }));
}

std::vector<Voice> AudioSystem::voices() const {
  std::vector<Voice> out;
  for (const auto& ref : sounding_) {
    AudioSource* s = ref.get();
    if (s && s->sounding()) s->append_voices(out, level_for(*s), held());
  }
  return out;
}

float AudioSystem::nearness(const AudioSource& source) const {
  if (!listener_) return 1.f;
  float d = glm::distance(source.game_object().transform().position(), *listener_);
  return 1.f / (1.f + d / kHalfVolumeDistance);
}

bool AudioSystem::beats_quietest(const AudioSource& source, const Voice& voice) const {
  return source.music || voice.loop || voice.volume * nearness(source) > quietest_heard_;
}

void AudioSystem::hear(const Voice& voice) {
  backend_->start(voice);
  heard_.push_back(voice.id);  // ids only grow: the list stays sorted
}

// Orders the voices in [first, last) by how audible they are, most audible first; older
// voices first on a tie, so the choice does not flicker.
void AudioSystem::rank(std::vector<Candidate>::iterator first,
                       std::vector<Candidate>::iterator last) {
  if (first == last) return;
  if (Camera* camera = main_camera(first->source->world()))
    listener_ = camera->transform().position();
  for (auto it = first; it != last; ++it) it->audibility *= nearness(*it->source);
  std::sort(first, last, [this](const Candidate& a, const Candidate& b) {
    if (a.audibility != b.audibility) return a.audibility > b.audibility;
    return sounding_voices_[a.voice].id < sounding_voices_[b.voice].id;
  });
}

// Picks the voices to hear, tells the backend which ones start and stop being heard, and
// brings the heard ones up to date.
void AudioSystem::choose_heard() {
  candidates_.clear();
  sounding_voices_.clear();
  for (const auto& ref : sounding_) {
    AudioSource* s = ref.get();
    if (!s || !s->sounding()) continue;
    std::size_t first = sounding_voices_.size();
    s->append_voices(sounding_voices_, level_for(*s), held());
    for (std::size_t i = first; i < sounding_voices_.size(); ++i) {
      const Voice& v = sounding_voices_[i];
      float bonus = heard(v.id) ? kHeardBonus : 1.f;
      candidates_.push_back({s, i, v.volume * bonus, s->music || v.loop});
    }
  }
  auto others = std::partition(candidates_.begin(), candidates_.end(),
                               [](const Candidate& c) { return c.always; });
  auto room = static_cast<std::ptrdiff_t>(kVoiceLimit) - (others - candidates_.begin());
  auto chosen = others + std::clamp<std::ptrdiff_t>(room, 0, candidates_.end() - others);
  quietest_heard_ = 0.f;
  if (chosen != candidates_.end()) {
    rank(others, candidates_.end());
    quietest_heard_ = chosen != others ? (chosen - 1)->audibility : HUGE_VALF;
  }
  heard_voices_.clear();
  for (auto it = candidates_.begin(); it != chosen; ++it)
    heard_voices_.push_back(sounding_voices_[it->voice]);
  std::sort(heard_voices_.begin(), heard_voices_.end(),
            [](const Voice& a, const Voice& b) { return a.id < b.id; });
  // Both lists are sorted by id: one pass finds who goes and who comes.
  std::size_t old = 0;
  for (const Voice& v : heard_voices_) {
    for (; old < heard_.size() && heard_[old] < v.id; ++old) backend_->stop(heard_[old]);
    if (old < heard_.size() && heard_[old] == v.id)
      ++old;
    else
      backend_->start(v);
  }
  for (; old < heard_.size(); ++old) backend_->stop(heard_[old]);
  heard_.clear();
  for (const Voice& v : heard_voices_) heard_.push_back(v.id);
  backend_->update(heard_voices_);
}

void AudioSystem::begin_frame(World& world) {
  suspended_ = world.time().suspended();
}

void AudioSystem::end_frame(World& world) {
  suspended_ = world.time().suspended();
  std::erase_if(sounding_, [](const Ref<AudioSource>& r) {
    if (r && r->sounding()) return false;
    if (r) r->listed_ = false;
    return true;
  });
  if (backend_) choose_heard();
}

std::uint64_t AudioSystem::start_voice(AudioSource& source, const Voice& voice, bool one_shot) {
  Voice v = voice;
  v.id = next_id_++;
  played_.push_back({v.clip->name, source.game_object().name(), source.world().time().frame_count(),
                     v.volume, source.mute, v.paused, one_shot});
  if (played_.size() > kRecordLimit) played_.pop_front();
  v.volume = source.mute ? 0.f : v.volume * level_for(source);
  if (!source.listed_) {
    source.listed_ = true;
    sounding_.emplace_back(source);
  }
  // Past the limit only a voice more audible than the quietest heard one starts at once; the
  // next frame's choice evens the count out again.
  if (backend_ && (heard_.size() < kVoiceLimit || beats_quietest(source, v))) hear(v);
  return v.id;
}

void AudioSystem::stop_voice(std::uint64_t id) {
  auto it = std::lower_bound(heard_.begin(), heard_.end(), id);
  if (it == heard_.end() || *it != id) return;
  heard_.erase(it);
  if (backend_) backend_->stop(id);
}

AudioSystem& install_audio(World& world) {
  return world.ensure<AudioSystem>();
}

}  // namespace skycar
