#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/world/audio_backend.hpp"

namespace skycar {

class AudioSource;

// The listener side of audio: the global pause, the master volume, the backend that makes the
// sound, and a record of every clip started (headless runs and tests read it).
class AudioSystem : public System {
 public:
  struct PlayRecord {
    std::string clip;
    std::string source;  // name of the source's object
    std::int64_t frame = 0;
    float volume = 1.f;  // source volume x one-shot scale, before the master volume
    bool muted = false;
    bool paused = false;  // started while the global pause held it
    bool one_shot = false;

    bool audible() const { return !muted && !paused && volume > 0.f; }
  };
  static constexpr std::size_t kRecordLimit = 4096;  // oldest entries are dropped beyond this

  ~AudioSystem() override;

  // Holds every source that does not ignore the pause: no progress, no sound.
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // Held by the pause or by the app's suspension (the world's clock says which frames).
  bool held() const { return paused_ || suspended_; }
  void set_master_volume(float volume);
  float master_volume() const { return master_volume_; }
  // The player's two volumes: sources marked as music, and every other sound.
  void set_music_volume(float volume);
  float music_volume() const { return music_volume_; }
  void set_effects_volume(float volume);
  float effects_volume() const { return effects_volume_; }
  // What a source's own volume is multiplied by before it reaches the backend.
  float level_for(const AudioSource& source) const;

  void set_backend(std::shared_ptr<AudioBackend> backend);
  AudioBackend* backend() const { return backend_.get(); }
  std::shared_ptr<AudioBackend> shared_backend() const { return backend_; }

  const std::deque<PlayRecord>& played() const { return played_; }
  // How many times a clip of that name was started since the last clear.
  int play_count(std::string_view clip) const;
  void clear_played() { played_.clear(); }

  // Every voice sounding now, heard or not, with the volume the backend would give it.
  std::vector<Voice> voices() const;

  // A mixer plays the most audible few dozen: the rest go on silently (their sources keep
  // their place in the clip) and come back when they are among the most audible again. Music
  // and loops (engines) are always heard: there are few of them and a gap in one is noticed.
  static constexpr std::size_t kVoiceLimit = 32;
  bool heard(std::uint64_t voice_id) const;
  std::size_t heard_count() const { return heard_.size(); }

  void begin_frame(World& world) override;
  void end_frame(World& world) override;

  // Source side. The voice's volume is the source's, before mute and master volume.
  std::uint64_t start_voice(AudioSource& source, const Voice& voice, bool one_shot);
  void stop_voice(std::uint64_t id);

 private:
  bool paused_ = false;
  bool suspended_ = false;
  float master_volume_ = 1.f;
  float music_volume_ = 1.f;
  float effects_volume_ = 1.f;
  std::uint64_t next_id_ = 1;
  std::shared_ptr<AudioBackend> backend_;
  struct Candidate {
    const AudioSource* source;
    std::size_t voice;  // in heard_voices_ while ranking
    float audibility;
    bool always;  // music and loops
  };

  float nearness(const AudioSource& source) const;
  bool beats_quietest(const AudioSource& source, const Voice& voice) const;
  void rank(std::vector<Candidate>::iterator first, std::vector<Candidate>::iterator last);
  void choose_heard();
  void hear(const Voice& voice);

  std::deque<PlayRecord> played_;
  std::vector<Ref<AudioSource>> sounding_;  // each source once: AudioSource::listed_ says so
  std::vector<std::uint64_t> heard_;        // the voices the backend has, sorted
  std::vector<Candidate> candidates_;       // kept between frames, not made anew
  std::vector<Voice> heard_voices_;
  std::vector<Voice> sounding_voices_;
  float quietest_heard_ = 0.f;    // audibility of the least audible voice chosen last frame
  std::optional<Vec3> listener_;  // the main camera's place when voices were last ranked
};

// Adds the audio system to the world once and returns it.
AudioSystem& install_audio(World& world);

}  // namespace skycar
